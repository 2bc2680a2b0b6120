// U_Wendlow.cpp: the game's window: building the blocks, painting the board and the blocks, and
// handing every player action to the puzzle rules.
#include "ui/U_Wendlow.h"

#include "platform/DragDrop.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "puzzle/Random.h"
#include "ui/GameAccessibility.h"
#include "ui/KeyboardPlay.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

TForm1* Form1 = nullptr;

namespace {

// The board grid as the moves and the hint measure it.
class BoardView {
  public:
    explicit BoardView(const TStringGrid& grid) : grid_(grid) {}
    int Left() const { return grid_.Left(); }
    int Top() const { return grid_.Top(); }
    Cell MouseToCell(int x, int y) const {
        const TGridCoord cell = grid_.MouseToCell(x, y);
        return {cell.X, cell.Y};
    }
    TRect CellRect(int col, int row) const { return grid_.CellRect(col, row); }

  private:
    const TStringGrid& grid_;
};

} // namespace

TBlock* TBlock::CreateFrom(TStringGrid* Grid) {
    auto* block = new TBlock(Grid->parentWidget());
    block->SetLeft(Grid->Left());
    block->SetTop(Grid->Top());
    block->SetWidth(Grid->Width());
    block->SetHeight(Grid->Height());
    block->SetDefaultColWidth(Grid->DefaultColWidth());
    block->SetDefaultRowHeight(Grid->DefaultRowHeight());
    block->SetRowCount(Grid->RowCount());
    block->SetColCount(Grid->ColCount());
    // The grid has no painting of its own to switch off.
    block->setFont(Grid->font());
    SetFontColor(block, FontColor(Grid));
    block->SetDragMode(dmAutomatic);
    // The placeholders' cell painting is SGDrawCell (U_Wendlow.ui); the block takes it over.
    QObject::connect(block, &TStringGrid::OnDrawCell, qobject_cast<TForm1*>(Grid->window()),
                     &TForm1::SGDrawCell);
    // No grid options or scroll bars to copy: the grid has neither.
    delete Grid;
    block->show();
    return block;
}

TKeyboardPlay* TBlock::KeyboardPlay() const {
    auto* form = qobject_cast<TForm1*>(window());
    return form ? &form->KeyboardPlay() : nullptr;
}

void TBlock::keyPressEvent(QKeyEvent* event) {
    if (TKeyboardPlay* play = KeyboardPlay(); play && play->KeyPress(this, event)) {
        event->accept();
        return;
    }
    TStringGrid::keyPressEvent(event);
}

void TBlock::focusInEvent(QFocusEvent* event) {
    TStringGrid::focusInEvent(event);
    viewport()->update();
}

void TBlock::focusOutEvent(QFocusEvent* event) {
    if (TKeyboardPlay* play = KeyboardPlay())
        play->LetGo(this);
    TStringGrid::focusOutEvent(event);
    viewport()->update();
}

bool TBlock::focusNextPrevChild(bool next) {
    // Tab lets a picked-up block go, also where the window is not active and hears of no
    // focus change.
    if (TKeyboardPlay* play = KeyboardPlay())
        play->LetGo(this);
    return TStringGrid::focusNextPrevChild(next);
}

void TBlock::paintEvent(QPaintEvent* event) {
    TStringGrid::paintEvent(event);
    const TKeyboardPlay* play = KeyboardPlay();
    if (!hasFocus() || !play || !play->CuesShown())
        return;
    // A dotted line of every other pixel just inside the edge, as desktop controls mark focus.
    QPainter painter(viewport());
    QPen pen(FontColor(this), 0);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
}

TForm1::TForm1(QWidget* parent) : TForm1(0, parent) {}

TForm1::TForm1(int32_t puzzleNumber, QWidget* parent)
    : TForm(parent), CurrentPuzzle(PuzzleOfNumber(puzzleNumber)), PuzzleNumber(puzzleNumber),
      keyboardPlay_(new TKeyboardPlay(*this)) {
    Form1 = this;
    InstallGameAccessibility();
    BeginLoading();
    setupUi(this);
    designedCaption_ = windowTitle();
    FinishLoading();

    NewPuzzleAction = new QAction(this);
    NewPuzzleAction->setObjectName(QStringLiteral("NewPuzzleAction"));
    NewPuzzleAction->setShortcuts({QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
    NewPuzzleAction->setShortcutContext(Qt::WindowShortcut);
    addAction(NewPuzzleAction);
    connect(NewPuzzleAction, &QAction::triggered, this,
            [this] { NewPuzzleActionExecute(NewPuzzleAction); });
    // Found by hovering over Start over; the window at rest shows nothing of it.
    const QList<QKeySequence> keys = NewPuzzleAction->shortcuts();
    ResetBtn->setToolTip(QStringLiteral("Start this puzzle again. For a new puzzle press %1 or %2.")
                             .arg(keys[0].toString(QKeySequence::NativeText),
                                  keys[1].toString(QKeySequence::NativeText)));
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::LoadPuzzle(const TBlockLetters* Letters, int LettersHigh, const int32_t* Solution,
                        int SolutionHigh) {
    ::LoadPuzzle(Blocks, Letters, LettersHigh, Solution, SolutionHigh);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    // Made in Blocks order and after every designed control, so the blocks come last in the
    // focus chain and stack above everything, later blocks above earlier ones.
    TStringGrid** placeholders[BlockCount] = {&SGH1, &SGH2, &SGH3, &SGH4,
                                              &SGV1, &SGV2, &SGV3, &SGV4};
    for (int i = 0; i < BlockCount; ++i) {
        Blocks[i] = TBlock::CreateFrom(*placeholders[i]);
        *placeholders[i] = nullptr;
    }
    // With its own painting off the grid never sets its surface's font; this copy is what the
    // letters are written in.
    for (TBlock* block : Blocks) {
        block->Canvas().SetFont(block->font());
        block->Canvas().SetFontColor(FontColor(block));
    }
    SetUpBlocks(Blocks);
    LoadPuzzle(CurrentPuzzle.BlockLetters, BlockLettersHigh, CurrentPuzzle.Solution,
               SolutionHigh);
    ShowCaption();
    Board->setAccessibleName(QStringLiteral("Template"));
    DescribeGame(Blocks, Board);
}

void TForm1::FormDragOver(QWidget* /*Sender*/, QWidget* /*Source*/, int /*X*/, int /*Y*/,
                          TDragState /*State*/, bool& Accept) {
    Accept = true;
}

void TForm1::FormDragDrop(QWidget* /*Sender*/, QWidget* Source, int /*X*/, int /*Y*/) {
    // Blocks are the only controls that drag.
    if (auto* block = qobject_cast<TBlock*>(Source))
        SendHome(*block);
    DescribeGame(Blocks, Board);
}

void TForm1::BoardDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                           TGridDrawState /*State*/) {
    TCanvas& canvas = Sender->Canvas();
    canvas.Pen().Width = 1;
    canvas.Pen().Color = Qt::black;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    // One pixel in from the cell's first column and row; along the board's own edge one more.
    int left = Rect.Left + 1;
    int right = Rect.Right - 1;
    int top = Rect.Top + 1;
    int bottom = Rect.Bottom - 1;
    if (ACol == 0)
        ++left;
    if (ACol == BoardCols - 1)
        --right;
    if (ARow == 0)
        ++top;
    if (ARow == BoardRows - 1)
        --bottom;
    // Each half of a space leaves its shared side open and reaches one pixel into the other
    // half, so the outline is closed whichever cells repaint.
    switch (CellKindAt(ACol, ARow)) {
    case CellKind::Blank: {
        const QWidget* parent = Sender->parentWidget();
        canvas.Brush().Color = parent->palette().color(parent->backgroundRole());
        canvas.FillRect(Rect);
        break;
    }
    case CellKind::LeftEnd:
        canvas.MoveTo(Rect.Right, top);
        canvas.LineTo(left, top);
        canvas.LineTo(left, bottom);
        canvas.LineTo(Rect.Right, bottom);
        break;
    case CellKind::RightEnd:
        canvas.MoveTo(Rect.Left, top);
        canvas.LineTo(right, top);
        canvas.LineTo(right, bottom);
        canvas.LineTo(Rect.Left, bottom);
        break;
    case CellKind::TopEnd:
        canvas.MoveTo(left, Rect.Bottom);
        canvas.LineTo(left, top);
        canvas.LineTo(right, top);
        canvas.LineTo(right, Rect.Bottom);
        break;
    case CellKind::BottomEnd:
        canvas.MoveTo(left, Rect.Top);
        canvas.LineTo(left, bottom);
        canvas.LineTo(right, bottom);
        canvas.LineTo(right, Rect.Top);
        break;
    }
}

void TForm1::BoardDragOver(QWidget* Sender, QWidget* Source, int X, int Y, TDragState /*State*/,
                           bool& Accept) {
    Accept = false;
    if (const auto* board = qobject_cast<TStringGrid*>(Sender))
        Accept = DropAccepts(qobject_cast<const TBlock*>(Source), BoardView(*board), X, Y);
}

void TForm1::BoardDragDrop(QWidget* Sender, QWidget* Source, int X, int Y) {
    const auto* board = qobject_cast<TStringGrid*>(Sender);
    auto* block = qobject_cast<TBlock*>(Source);
    if (!board || !block)
        return;
    const bool solved = Drop(block, BoardView(*board), X, Y, Blocks);
    DescribeGame(Blocks, Board);
    if (solved)
        ShowMessage(this, QString::fromStdString(SolvedText(HintCount)));
}

void TForm1::SGDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                        TGridDrawState /*State*/) {
    // The cell is not filled: the brush's solid white fills only the letter's own box.
    Sender->Canvas().TextOut(Rect.Left + 8, Rect.Top + 8, Sender->Cells(ACol, ARow));
}

void TForm1::HintBtnClick(QObject* /*Sender*/) {
    const HintOutcome outcome = HintClick(Blocks, HintCount, BoardView(*Board), ProgramRandom());
    DescribeGame(Blocks, Board);
    if (outcome == HintOutcome::AlreadySolved)
        ShowMessage(this, QString::fromLatin1(NoMoreHintsText));
}

void TForm1::ResetBtnClick(QObject* /*Sender*/) {
    StartOver(Blocks, HintCount, CurrentPuzzle);
    DescribeGame(Blocks, Board);
}

void TForm1::StaticText1Click(QObject* /*Sender*/) {
    ShellOpen(this, QString::fromLatin1(LinkAddress));
}

void TForm1::NewPuzzleActionExecute(QObject* /*Sender*/) {
    // An open message box waits for its OK first.
    if (QApplication::activeModalWidget())
        return;
    CancelDrag();
    ShowPuzzle(DrawPuzzleNumber());
}

void TForm1::ShowPuzzle(int32_t number) {
    CurrentPuzzle = PuzzleOfNumber(number);
    PuzzleNumber = number;
    StartOver(Blocks, HintCount, CurrentPuzzle);
    ShowCaption();
    DescribeGame(Blocks, Board);
}

void TForm1::ShowCaption() {
    setWindowTitle(PuzzleNumber == 0
                       ? designedCaption_
                       : QStringLiteral("%1 - puzzle %2").arg(designedCaption_).arg(PuzzleNumber));
}

Puzzle PuzzleOfNumber(int32_t number) {
    // The built-in puzzle never reads the word list.
    return number == 0 ? BuiltInPuzzle() : NumberedPuzzle(number);
}

int32_t DrawPuzzleNumber() {
    return FirstPuzzleNumber + ProgramRandom().Draw(LastPuzzleNumber - FirstPuzzleNumber + 1);
}
