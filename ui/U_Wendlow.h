// U_Wendlow.h: the game's window, TForm1, and the letter blocks that the player drags, TBlock.
#pragma once

#include "platform/TForm.h"
#include "platform/TStringGrid.h"
#include "platform/VclTypes.h"
#include "puzzle/GameRecord.h"
#include "puzzle/GameState.h"
#include "puzzle/Moves.h"
#include "puzzle/PlayClock.h"
#include "puzzle/Puzzle.h"
#include "ui_U_Wendlow.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QSettings;
class QTimer;
class QUndoStack;
class RecordStore;
class TGameStep;

// The page that the link line at the bottom of the window opens; its caption names it.
inline constexpr const char* LinkAddress = "https://en.wikipedia.org/wiki/Crossword";

class TKeyboardPlay;

// A two-cell grid that carries one block's place in the game.
class TBlock : public TStringGrid {
    Q_OBJECT

  public:
    int32_t Index = 0;
    int32_t PlacedSpace = 0;
    int32_t CorrectSpace = 0;
    int32_t HomeLeft = 0;
    int32_t HomeTop = 0;

    // A block made in the image of a designed placeholder grid, which it replaces: the
    // placeholder is destroyed.
    static TBlock* CreateFrom(TStringGrid* Grid);

  protected:
    // A press starts a drag, which resumes a paused game.
    void mousePressEvent(QMouseEvent* event) override;
    // Keyboard play's keys, and its focus mark.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit TBlock(QWidget* parent) : TStringGrid(parent) {}
    // The keyboard play of the block's window.
    TKeyboardPlay* KeyboardPlay() const;
};

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    // The window opened on puzzle number `puzzleNumber`; 0 is the built-in puzzle.
    explicit TForm1(int32_t puzzleNumber, QWidget* parent = nullptr);
    ~TForm1() override;

    BlockList<TBlock> Blocks{};
    int32_t HintCount = 0;
    // The puzzle on the blocks and its number, 0 for the built-in one; the date it is the puzzle
    // of the day for, or a null date.
    Puzzle CurrentPuzzle;
    int32_t PuzzleNumber = 0;
    QDate DailyDate;

    // Every command of the menus. The Hint and Start over buttons trigger their actions; each
    // action ends a running drag before it does anything.
    QAction* NewPuzzleAction = nullptr;
    QAction* DailyPuzzleAction = nullptr;
    QAction* ChoosePuzzleAction = nullptr;
    QAction* StartOverAction = nullptr;
    QAction* PauseAction = nullptr;
    QAction* CopyResultAction = nullptr;
    QAction* StatisticsAction = nullptr;
    QAction* QuitAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* HintAction = nullptr;
    QAction* HowToPlayAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* AboutQtAction = nullptr;
    QAction* MenuBarAction = nullptr;
    // Every change of the board, one step each.
    QUndoStack* History = nullptr;

    // Where the blocks lie, how they got there and the hints taken.
    const GameState& State() const { return state_; }
    // Whether the letters are hidden by Pause.
    bool Paused() const { return paused_; }
    // Whether the game's time is counting now.
    bool ClockRunning() const { return clock_.Running(); }
    // The game's time in whole seconds.
    int ElapsedSeconds() const;
    QLabel* PuzzleLabel() const { return puzzleLabel_; }
    QLabel* TimeLabel() const { return timeLabel_; }

    // Keeps the menu bar's visibility in `settings`, read now and written on each change.
    void KeepSettingsIn(std::unique_ptr<QSettings> settings);
    // Keeps the player's record in `folder`: read now, written at each game's first move and
    // its solve. Without one the record lives as long as the window.
    void KeepRecordIn(const QString& folder);
    const GameRecord& Record() const { return record_; }
    // Which puzzle is in play, as the record knows puzzles.
    PuzzleId CurrentPuzzleId() const;
    // A number for New Puzzle: one not yet played while any remain.
    int32_t DrawNewPuzzleNumber();
    // The line Copy Result puts on the clipboard once the puzzle of the day is solved, or empty.
    QString ResultLine() const { return resultLine_; }

  public slots:
    // At local midnight: the game in play stays, and the status bar says a new day's puzzle is
    // out.
    void NewDayBegan();

    TKeyboardPlay& KeyboardPlay() const { return *keyboardPlay_; }

    // Writes the letters and the correct spaces into the eight blocks; each array comes with its
    // highest index.
    void LoadPuzzle(const TBlockLetters* Letters, int LettersHigh, const int32_t* Solution,
                    int SolutionHigh);
    // Puzzle `number` (0: the built-in one) on the blocks, every block home, no hints counted,
    // an empty history.
    void ShowPuzzle(int32_t number);
    // The puzzle of the day of `date`.
    void ShowDailyPuzzle(const QDate& date);
    // A short message in the status bar.
    void Say(const QString& text);

  // Wired to their events by the form's <connections> in U_Wendlow.ui.
  public slots:
    void FormCreate(QObject* Sender);
    void FormDragOver(QWidget* Sender, QWidget* Source, int X, int Y, TDragState State,
                      bool& Accept);
    void FormDragDrop(QWidget* Sender, QWidget* Source, int X, int Y);
    void BoardDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                       TGridDrawState State);
    void BoardDragOver(QWidget* Sender, QWidget* Source, int X, int Y, TDragState State,
                       bool& Accept);
    void BoardDragDrop(QWidget* Sender, QWidget* Source, int X, int Y);
    void SGDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                    TGridDrawState State);
    void HintBtnClick(QObject* Sender);
    void ResetBtnClick(QObject* Sender);
    void StaticText1Click(QObject* Sender);
    // Wired to NewPuzzleAction beside setupUi.
    void NewPuzzleActionExecute(QObject* Sender);

  protected:
    void changeEvent(QEvent* event) override;
    // While the menu bar is hidden, a right-click on the bare window offers its menus.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    friend class TGameStep;

    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    // An action whose trigger ends a running drag, then runs `execute` unless a modal box is
    // open.
    QAction* MakeAction(const QString& text, const QList<QKeySequence>& keys,
                        void (TForm1::*execute)());
    void HintActionExecute();
    void StartOverActionExecute();
    void ChoosePuzzleActionExecute();
    void PauseActionExecute();
    void HowToPlayActionExecute();
    void AboutActionExecute();
    void AboutQtActionExecute();
    void QuitActionExecute();
    void DailyPuzzleActionExecute();
    void CopyResultActionExecute();
    void StatisticsActionExecute();
    void ChangeRecord(const std::function<void(GameRecord&)>& change);
    void ArmMidnight();
    void MenuBarActionExecute();

    // A step of `kind` that the rules played on `value`, with `hints` counted: one step of the
    // history, which lays the blocks out, unless nothing changed.
    void Commit(StepKind kind, const StateBlocks& value, int32_t hints);
    // Lays the blocks out from `state` as a step of `kind` goes forwards or back.
    void GoTo(const GameState& state, StepKind kind, bool forwards);
    // What the last change means for the player, told once the history has taken it.
    void TellOutcome();
    void StartClockOnce();
    void UpdateClock();
    void ShowTime();
    void SetPaused(bool paused);
    void ShowPuzzleInStatus();
    void ShowCaption();

    QString designedCaption_;
    TKeyboardPlay* keyboardPlay_ = nullptr;
    GameState state_;
    Outcome pendingOutcome_ = Outcome::None;
    bool paused_ = false;
    bool started_ = false;
    bool finished_ = false;
    PlayClock clock_;
    QElapsedTimer monotonic_;
    QTimer* tick_ = nullptr;
    QLabel* puzzleLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* pausedLabel_ = nullptr;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<RecordStore> store_;
    GameRecord record_;
    // Every hint of this game, those before a Start over too: the record's honest count.
    int32_t hintsTaken_ = 0;
    QString resultLine_;
    QTimer* midnight_ = nullptr;
};

// The local calendar's date as the record counts days.
CivilDate CivilDateOf(const QDate& date);

// Milliseconds from `now` until the next local midnight, a second past it.
qint64 MillisecondsToMidnight(const QDateTime& now);

// The puzzle that a number names: 0 the built-in one, else the generated one.
Puzzle PuzzleOfNumber(int32_t number);


// The game's window while it exists.
extern TForm1* Form1;
