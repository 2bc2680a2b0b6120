// U_Wendlow.h: the game's window, TForm1, and the letter blocks that the player drags, TBlock.
#pragma once

#include "platform/TForm.h"
#include "platform/TStringGrid.h"
#include "platform/VclTypes.h"
#include "puzzle/Moves.h"
#include "puzzle/Puzzle.h"
#include "ui_U_Wendlow.h"

#include <QString>
#include <cstdint>

class QAction;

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
    // The puzzle on the blocks and its number, 0 for the built-in one.
    Puzzle CurrentPuzzle;
    int32_t PuzzleNumber = 0;
    // Ctrl+N and F2.
    QAction* NewPuzzleAction = nullptr;

    TKeyboardPlay& KeyboardPlay() const { return *keyboardPlay_; }

    // Writes the letters and the correct spaces into the eight blocks; each array comes with its
    // highest index.
    void LoadPuzzle(const TBlockLetters* Letters, int LettersHigh, const int32_t* Solution,
                    int SolutionHigh);
    // Puzzle `number` (0: the built-in one) on the blocks, every block home, no hints counted.
    void ShowPuzzle(int32_t number);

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

  private:
    void ShowCaption();

    QString designedCaption_;
    TKeyboardPlay* keyboardPlay_ = nullptr;
};

// The puzzle that a number names: 0 the built-in one, else the generated one.
Puzzle PuzzleOfNumber(int32_t number);

// A puzzle number drawn with the program's one generator, each equally likely.
int32_t DrawPuzzleNumber();

// The game's window while it exists.
extern TForm1* Form1;
