// SPDX-License-Identifier: GPL-3.0-or-later
// U_Wendlow.h: the game's window, TForm1, and the letter blocks that the player drags, TBlock.
#pragma once

#include "platform/TForm.h"
#include "play/GameController.h"
#include "platform/TStringGrid.h"
#include "platform/VclTypes.h"
#include "puzzle/Difficulty.h"
#include "puzzle/GameRecord.h"
#include "puzzle/GameSession.h"
#include "puzzle/Moves.h"
#include "puzzle/Puzzle.h"
#include "ui/Announcer.h"
#include "ui/BoardMapping.h"
#include "play/LocalDate.h"
#include "ui/Looks.h"
#include "ui_U_Wendlow.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QUndoStack;

// The page that the link line at the bottom of the window opens; its caption names it.
inline constexpr const char* LinkAddress = "https://en.wikipedia.org/wiki/Crossword";

class TKeyboardPlay;
class BoardReadingPanel;

// A two-cell grid that shows one block of the game: its letters, at its home or where the game
// has it lie.
class TBlock : public TStringGrid {
    Q_OBJECT

  public:
    int32_t Index = 0;
    int32_t CorrectSpace = 0;
    int32_t HomeLeft = 0;
    int32_t HomeTop = 0;

    // The space the game has this block lie on, NoSpace at home: read from the game in play,
    // which is the one record of the board.
    int32_t PlacedSpace() const;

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
    // The window of `game`, which the caller made, began and keeps beyond the window: built,
    // wired to the game, then showing the game in play. The windows above own a game of their
    // own, begun on their puzzle.
    explicit TForm1(GameController& game, QWidget* parent = nullptr);
    ~TForm1() override;

    BlockList<TBlock> Blocks{};
    // The hints since the game began or was last started over, as the game in play counts them.
    int32_t HintCount() const { return Session().State().HintCount; }
    // Where the board's pixels and the game's cells and spaces meet.
    TBoardMapping BoardMap() const { return TBoardMapping(*Board); }

    // The game in play, which the window draws and hands the player's steps to.
    GameController& Game() const { return *game_; }
    // The game in play: which puzzle, where the blocks lie, the hints, the clock and the outcome.
    const GameSession& Session() const { return game_->Session(); }
    // Whether the letters are hidden by Pause.
    bool Paused() const { return game_->Paused(); }
    QLabel* PuzzleLabel() const { return puzzleLabel_; }
    QLabel* TimeLabel() const { return timeLabel_; }

    // The grade New Puzzle draws among, as Game > Difficulty shows it; none for Any.
    std::optional<Grade> ChosenGrade() const { return game_->ChosenGrade(); }
    // New Puzzle draws among `grade` (none: any) for as long as the window lasts, the menu
    // showing it; the choice kept in the settings stays as it was until the player picks one.
    void ChooseGradeForThisRun(std::optional<Grade> grade);
    const GameRecord& Record() const { return game_->Record(); }
    // Settings > Appearance, kept; and the look it gives with the desktop's wish, which every
    // colour the window draws comes from.
    Appearance ChosenAppearance() const { return appearance_; }
    void ChooseAppearance(Appearance appearance);
    Look CurrentLook() const { return look_; }
    const LookColours& Colours() const { return ColoursOf(look_); }
    // A number for New Puzzle: one of the chosen grade, not yet played while any remain, and
    // sharing no word with the last games begun while one can.
    int32_t DrawNewPuzzleNumber() { return game_->DrawNewPuzzleNumber(); }
    // The line Copy Result puts on the clipboard once the puzzle of the day is solved, or empty.
    QString ResultLine() const { return game_->ResultLine(); }
    // The local date now, by the window's clock.
    QDate Today() const { return game_->Today(); }

  signals:
    // The look changed; the window's own frame follows it where the desktop lets us.
    void LookChanged(Look look);

  public slots:
    // What the desktop asks for now; the window follows it unless the player chose a look.
    void SetDesktopWish(const DesktopWish& wish);
    // At local midnight: the game in play stays, and the status bar says a new day's puzzle is
    // out.
    void NewDayBegan();
    // The local date read again, at the day's start by a timer and whenever the window becomes
    // active: news of a new day once it is later than the last one seen.
    void DateMayHaveChanged() { game_->DateMayHaveChanged(); }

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
    // The puzzle `id` names, as ShowPuzzle.
    void Open(const PuzzleId& id);
    // A short message in the status bar.
    void Say(const QString& text);
    // One about the game in play, which ends when another puzzle opens.
    void SayOfPuzzle(const QString& text, int timeoutMs = 6000);
    // Told to a screen reader alone, as what the eye sees happen: a block picked up, carried;
    // `first`, before whatever else the step says.
    void Announce(const QString& text, bool first = false);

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
    void closeEvent(QCloseEvent* event) override;
    // While the menu bar is hidden, a right-click on the bare window offers its menus.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    friend class TBlock;

    TForm1(GameController* game, bool owned, int32_t puzzleNumber, QWidget* parent);

    // Every command of the menus, each with its own name as its object name. The Hint and Start
    // over buttons trigger their actions; each action ends a running drag before it does
    // anything.
    QAction* NewPuzzleAction = nullptr;
    QAction* DailyPuzzleAction = nullptr;
    QAction* ArchiveAction = nullptr;
    QAction* ChoosePuzzleAction = nullptr;
    QAction* BuiltInPuzzleAction = nullptr;
    QAction* StartOverAction = nullptr;
    QAction* PauseAction = nullptr;
    QAction* CopyResultAction = nullptr;
    QAction* StatisticsAction = nullptr;
    QAction* QuitAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* HintAction = nullptr;
    QAction* ReadBoardAction = nullptr;
    QAction* HowToPlayAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* AboutQtAction = nullptr;
    QAction* MenuBarAction = nullptr;
    // Whether Statistics opens by itself after a puzzle of the day is solved; kept.
    QAction* StatisticsAfterDailyAction = nullptr;
    // View's commands: the zoom's steps, actual size and full screen.
    QAction* ZoomInAction = nullptr;
    QAction* ZoomOutAction = nullptr;
    QAction* ActualSizeAction = nullptr;
    QAction* FullScreenAction = nullptr;
    // Game > Difficulty's radio actions, one checked.
    QAction* EasyAction = nullptr;
    QAction* MediumAction = nullptr;
    QAction* HardAction = nullptr;
    QAction* AnyGradeAction = nullptr;
    QActionGroup* DifficultyGroup = nullptr;
    // Game > Recent Games: the last games left in play, each continued by its action.
    QMenu* RecentGamesMenu = nullptr;
    static constexpr int RecentGamesShown = 10;
    void ShowRecentGames();
    // Every change of the board, one step each, the game's own; its object name is "History".
    QUndoStack* History = nullptr;

    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    // An action whose trigger ends a running drag, then runs `execute` unless a modal box is
    // open.
    QAction* MakeAction(const QString& text, const QList<QKeySequence>& keys,
                        void (TForm1::*execute)());
    void HintActionExecute();
    void ReadBoardActionExecute();
    void StartOverActionExecute();
    void ChoosePuzzleActionExecute();
    void BuiltInPuzzleActionExecute();
    void PauseActionExecute();
    void HowToPlayActionExecute();
    void AboutActionExecute();
    void AboutQtActionExecute();
    void QuitActionExecute();
    void DailyPuzzleActionExecute();
    void ArchiveActionExecute();
    void CopyResultActionExecute();
    void StatisticsActionExecute();
    void MenuBarActionExecute();
    // View's actions and menu, and the zoom kept in the settings (U_WendlowView.cpp).
    void CreateViewActions();
    QMenu* CreateViewMenu();
    void ReadKeptZoom();
    void ZoomInActionExecute();
    void ZoomOutActionExecute();
    void ActualSizeActionExecute();
    void FullScreenActionExecute();
    // Zooms the window to `zoom`, keeps it and says so.
    void ZoomTo(const TZoom& zoom);
    void ShowZoomCommands();
    // Settings > Appearance (U_WendlowLooks.cpp).
    void CreateAppearanceActions();
    QMenu* CreateAppearanceMenu();
    void ReadKeptAppearance();
    // The look of the appearance and the desktop's wish on the window and everything around it.
    void ShowLook();
    QActionGroup* AppearanceGroup = nullptr;
    Appearance appearance_ = Appearance::FollowDesktop;
    DesktopWish desktopWish_;
    Look look_ = Look::Light;
    void DifficultyActionExecute();
    // The radio action of `grade`, AnyGradeAction for none.
    QAction* ActionOfGrade(std::optional<Grade> grade) const;

    // The game in play shown: its letters, its blocks, its caption and its status.
    void ShowSession();
    // The blocks laid out where the game has them, and what a reader hears of them.
    void ShowBoard();
    // The menu bar, the difficulty, Statistics after the day's puzzle and the zoom as the
    // game's settings hold them, once it has read them.
    void ShowSettings();
    // The window's activity, which the game's clock follows.
    void TellActivity();
    void SetPaused(bool paused);
    // The letters hidden or shown, as the game is paused or plays on.
    void ShowPaused(bool paused);
    void ShowPuzzleInStatus();
    void ShowCaption();
    // The status bar's message for `ms`, and a screen reader's announcement of it.
    void Tell(const QString& text, int ms, Urgency urgency = Urgency::Polite);
    // F10 opens the first menu, or the window's menu while the bar is hidden.
    void OpenMenuFromKeys();

    QString designedCaption_;
    TKeyboardPlay* keyboardPlay_ = nullptr;
    // The game in play: the window's own child, or the caller's.
    GameController* game_ = nullptr;
    bool ownsGame_ = false;
    // The puzzle the window opens on, until its blocks exist to play it.
    PuzzleId initialId_{};
    QLabel* puzzleLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* pausedLabel_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    // The passing message last said of the game in play.
    QString puzzleMessage_;
    // Read the Board's whole text, once asked for; it follows the board while it shows.
    BoardReadingPanel* boardReading_ = nullptr;
    void ShowBoardReading();
};

// The game's window while it exists.
extern TForm1* Form1;
