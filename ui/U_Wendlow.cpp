// U_Wendlow.cpp: the game's window: building the blocks, painting the board and the blocks, and
// handing every player action to the puzzle rules.
#include "ui/U_Wendlow.h"

#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "storage/RecordStore.h"
#include "puzzle/Daily.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "puzzle/Random.h"
#include "ui/GameAccessibility.h"
#include "ui/GameDialogs.h"
#include "ui/KeyboardPlay.h"
#include "ui/StatisticsDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>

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

// The key the menu bar's visibility is kept under.
const char* const MenuBarKey = "window/menuBarVisible";

// "O B": a block's letters apart, as its accessible name spells them.
QString SpacedLetters(const TBlock& block) {
    const bool lying = block.RowCount() == 1;
    return block.Cells(0, 0) + QLatin1Char(' ') + block.Cells(lying ? 1 : 0, lying ? 0 : 1);
}

// A text box with typing of its own to take back takes Ctrl+Z (and the redo keys) first, as
// any editor does; with none, the keys go on to the game's history.
class TTypingFirst : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QTextEdit*>(watched);
        if (!edit || event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo);
        if ((undo && !edit->document()->isUndoAvailable()) ||
            (redo && !edit->document()->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

// One step of the history: the game before and after it. The first redo, at the push, finds the
// blocks already moved there by the step itself.
class TGameStep : public QUndoCommand {
  public:
    TGameStep(TForm1& form, const GameState& before, const GameState& after, StepKind kind,
              const QString& text)
        : QUndoCommand(text), form_(form), before_(before), after_(after), kind_(kind) {}

    void undo() override { form_.GoTo(before_, kind_, false); }
    void redo() override { form_.GoTo(after_, kind_, true); }

  private:
    TForm1& form_;
    const GameState before_;
    const GameState after_;
    const StepKind kind_;
};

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

void TBlock::mousePressEvent(QMouseEvent* event) {
    if (auto* form = qobject_cast<TForm1*>(window()); form && form->Paused())
        form->PauseAction->trigger();
    TStringGrid::mousePressEvent(event);
}

void TBlock::keyPressEvent(QKeyEvent* event) {
    auto* form = qobject_cast<TForm1*>(window());
    const bool paused = form && form->Paused();
    if (TKeyboardPlay* play = KeyboardPlay(); play && play->KeyPress(this, event)) {
        // Picking a block up is a move: a paused game plays on.
        if (paused && form->Paused())
            form->PauseAction->trigger();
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
    monotonic_.start();

    History = new QUndoStack(this);
    connect(History, &QUndoStack::indexChanged, this, &TForm1::TellOutcome);
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    // The designed area keeps its size; the bars add to the window around it.
    FitToClient();
    auto* typingFirst = new TTypingFirst(this);
    Memo1->installEventFilter(typingFirst);
    Memo2->installEventFilter(typingFirst);
    // Found by hovering over Start over; the window at rest shows nothing of it.
    const QList<QKeySequence> keys = NewPuzzleAction->shortcuts();
    ResetBtn->setToolTip(QStringLiteral("Start this puzzle again. For a new puzzle press %1 or %2.")
                             .arg(keys[0].toString(QKeySequence::NativeText),
                                  keys[1].toString(QKeySequence::NativeText)));
}

TForm1::~TForm1() {
    // The history empties itself as it goes, after this window has ceased to be a TForm1.
    History->disconnect(this);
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
    state_ = HomeState(Blocks);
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
    if (auto* block = qobject_cast<TBlock*>(Source)) {
        StateBlocks value(state_, Blocks);
        SendHome(value[block->Index]);
        Commit(StepKind::SendHome, value, HintCount);
    }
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
    // The congratulations follow the change of the game's state, whatever made it.
    StateBlocks value(state_, Blocks);
    Drop(&value[block->Index], BoardView(*board), X, Y, value.List());
    Commit(StepKind::Drop, value, HintCount);
    DescribeGame(Blocks, Board);
}

void TForm1::SGDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                        TGridDrawState /*State*/) {
    // Paused, the blocks show no letters: the time off is no time to think.
    if (paused_)
        return;
    // The cell is not filled: the brush's solid white fills only the letter's own box.
    Sender->Canvas().TextOut(Rect.Left + 8, Rect.Top + 8, Sender->Cells(ACol, ARow));
}

void TForm1::HintBtnClick(QObject* /*Sender*/) {
    HintAction->trigger();
}

void TForm1::ResetBtnClick(QObject* /*Sender*/) {
    StartOverAction->trigger();
}

void TForm1::HintActionExecute() {
    StateBlocks value(state_, Blocks);
    int32_t hints = HintCount;
    const HintOutcome outcome = HintClick(value.List(), hints, BoardView(*Board), ProgramRandom());
    ++hintsTaken_;
    if (outcome == HintOutcome::AlreadySolved) {
        // Asked for all the same: the count goes on, the board and its history stay.
        state_.HintCount = HintCount = hints;
        ShowMessage(this, QString::fromLatin1(NoMoreHintsText));
        return;
    }
    Commit(StepKind::Hint, value, hints);
}

void TForm1::StartOverActionExecute() {
    StateBlocks value(state_, Blocks);
    int32_t hints = HintCount;
    StartOver(value.List(), hints, CurrentPuzzle);
    // The puzzle is loaded afresh onto the blocks that show it, as Start over always did.
    ::LoadPuzzle(Blocks, CurrentPuzzle);
    Commit(StepKind::StartOver, value, hints);
}

void TForm1::StaticText1Click(QObject* /*Sender*/) {
    ShellOpen(this, QString::fromLatin1(LinkAddress));
}

void TForm1::NewPuzzleActionExecute(QObject* /*Sender*/) {
    // An open message box waits for its OK first.
    if (QApplication::activeModalWidget())
        return;
    CancelDrag();
    ShowPuzzle(DrawNewPuzzleNumber());
}

void TForm1::ShowPuzzle(int32_t number) {
    CurrentPuzzle = PuzzleOfNumber(number);
    PuzzleNumber = number;
    DailyDate = QDate();
    hintsTaken_ = 0;
    resultLine_.clear();
    CopyResultAction->setEnabled(false);
    StartOver(Blocks, HintCount, CurrentPuzzle);
    // A new game: nothing to take back, no time, the letters showing.
    History->clear();
    state_ = HomeState(Blocks);
    pendingOutcome_ = Outcome::None;
    started_ = false;
    finished_ = false;
    clock_.Reset();
    SetPaused(false);
    UpdateClock();
    ShowTime();
    ShowCaption();
    ShowPuzzleInStatus();
    DescribeGame(Blocks, Board);
}

void TForm1::Commit(StepKind kind, const StateBlocks& value, int32_t hints) {
    const GameState before = state_;
    const GameState after = StateAfter(before, value.List(), hints, kind);
    if (after == before)
        return;
    QString text;
    if (kind == StepKind::StartOver) {
        text = QStringLiteral("Start Over");
    } else {
        int moved = 0;
        while (moved < BlockCount - 1 && after.Blocks[moved] == before.Blocks[moved])
            ++moved;
        static const char* const verbs[] = {"Drop %1", "Send %1 Home", "Hint %1"};
        text = QString::fromLatin1(verbs[static_cast<int>(kind)]).arg(SpacedLetters(*Blocks[moved]));
    }
    History->push(new TGameStep(*this, before, after, kind, text));
}

void TForm1::GoTo(const GameState& state, StepKind kind, bool forwards) {
    // Undo and redo come through actions too: a running drag ends first.
    CancelDrag();
    const GameState next = Revisited(state, state_, kind, forwards);
    LayOut(Blocks, next);
    HintCount = next.HintCount;
    const Outcome outcome = OutcomeOf(state_, next, CurrentPuzzle, kind, forwards);
    state_ = next;
    if (outcome != Outcome::None)
        pendingOutcome_ = outcome;
    StartClockOnce();
    SetPaused(false);
    DescribeGame(Blocks, Board);
}

void TForm1::TellOutcome() {
    const Outcome outcome = pendingOutcome_;
    pendingOutcome_ = Outcome::None;
    if (outcome == Outcome::None)
        return;
    if (!finished_) {
        // The game's time is the time to its first solve.
        finished_ = true;
        UpdateClock();
        ShowTime();
        const int seconds = ElapsedSeconds();
        const PuzzleId puzzle = CurrentPuzzleId();
        const CivilDate today = CivilDateOf(QDate::currentDate());
        const int hints = std::max(hintsTaken_, HintCount);
        // Said first, so that a record that cannot be kept has the last word.
        Say(QStringLiteral("Solved in %1").arg(QString::fromStdString(ElapsedText(seconds))));
        ChangeRecord([&](GameRecord& record) {
            RecordSolved(record, puzzle, seconds, hints, today);
        });
        if (puzzle.Kind == PuzzleKind::Daily) {
            resultLine_ = QString::fromStdString(
                DailyResultLine(puzzle.Date, seconds, hints, CurrentStreak(record_, today)));
            CopyResultAction->setEnabled(true);
        }
    }
    if (outcome == Outcome::Solved)
        ShowMessage(this, QString::fromStdString(SolvedText(HintCount)));
}

void TForm1::StartClockOnce() {
    if (started_)
        return;
    started_ = true;
    UpdateClock();
    const PuzzleId puzzle = CurrentPuzzleId();
    ChangeRecord([&puzzle](GameRecord& record) { RecordStarted(record, puzzle); });
}

void TForm1::ChangeRecord(const std::function<void(GameRecord&)>& change) {
    if (!store_) {
        change(record_);
        return;
    }
    // A folder that cannot be written costs the record, not the game: it goes on in memory.
    const RecordStore::Written written = store_->Update(change);
    if (written.ok)
        record_ = written.record;
    else
        change(record_);
    if (!written.message.isEmpty())
        Say(written.message);
}

void TForm1::KeepRecordIn(const QString& folder) {
    store_ = std::make_unique<RecordStore>(folder);
    const RecordStore::Loaded loaded = store_->Load();
    record_ = loaded.record;
    // Told once: the record set aside is not found again.
    if (!loaded.message.isEmpty())
        statusBar()->showMessage(loaded.message, 20000);
}

PuzzleId TForm1::CurrentPuzzleId() const {
    if (DailyDate.isValid())
        return {PuzzleKind::Daily, PuzzleNumber, CivilDateOf(DailyDate)};
    if (PuzzleNumber == 0)
        return {PuzzleKind::BuiltIn, 0, {}};
    return {PuzzleKind::Numbered, PuzzleNumber, {}};
}

int32_t TForm1::DrawNewPuzzleNumber() {
    // Read afresh: another window of the game may have played some since.
    if (store_)
        record_ = store_->Read();
    return DrawUnplayedNumber(record_, ProgramRandom());
}

void TForm1::ShowDailyPuzzle(const QDate& date) {
    ShowPuzzle(DailyPuzzleNumber(CivilDateOf(date)));
    DailyDate = date;
    ShowPuzzleInStatus();
}

void TForm1::DailyPuzzleActionExecute() {
    // Today's in play already: a game under way is not thrown away for the same puzzle.
    const QDate today = QDate::currentDate();
    if (DailyDate == today) {
        Say(QStringLiteral("Today's puzzle is the one in play"));
        return;
    }
    ShowDailyPuzzle(today);
}

void TForm1::CopyResultActionExecute() {
    if (resultLine_.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(resultLine_);
    Say(QStringLiteral("Copied: %1").arg(resultLine_));
}

void TForm1::StatisticsActionExecute() {
    if (store_)
        record_ = store_->Read();
    const CivilDate today = CivilDateOf(QDate::currentDate());
    StatisticsDialog dialog(record_, today, this);
    connect(&dialog, &StatisticsDialog::resetRequested, this, [this, &dialog, today] {
        ChangeRecord([](GameRecord& record) { record = GameRecord(); });
        dialog.SetRecord(record_, today);
    });
    dialog.exec();
}

void TForm1::NewDayBegan() {
    // An hour: the player may look up only later, and the news hides nothing meanwhile.
    statusBar()->showMessage(
        QStringLiteral("A new puzzle of the day is ready: Game, Puzzle of the Day (%1)")
            .arg(DailyPuzzleAction->shortcut().toString(QKeySequence::NativeText)),
        60 * 60 * 1000);
    ArmMidnight();
}

void TForm1::ArmMidnight() {
    midnight_->start(static_cast<int>(MillisecondsToMidnight(QDateTime::currentDateTime())));
}

void TForm1::UpdateClock() {
    const bool counting = started_ && !finished_ && !paused_ && isActiveWindow() &&
                          !isMinimized() && !QApplication::activeModalWidget();
    clock_.Run(counting, monotonic_.elapsed());
    if (counting && !tick_->isActive())
        tick_->start();
    else if (!counting)
        tick_->stop();
}

int TForm1::ElapsedSeconds() const {
    return static_cast<int>(clock_.ElapsedMs(monotonic_.elapsed()) / 1000);
}

void TForm1::ShowTime() {
    timeLabel_->setText(QString::fromStdString(ElapsedText(ElapsedSeconds())));
}

void TForm1::SetPaused(bool paused) {
    if (PauseAction->isChecked() != paused)
        PauseAction->setChecked(paused);
    if (paused_ == paused)
        return;
    paused_ = paused;
    for (TBlock* block : Blocks)
        block->viewport()->update();
    UpdateClock();
    pausedLabel_->setVisible(paused);
    // A reader hears the letters hide and come back, as the eye sees them.
    DescribeGame(Blocks, Board);
    if (TBlock* picked = keyboardPlay_->PickedUp())
        DescribePickedUp(*picked, Blocks, keyboardPlay_->Candidate());
}

void TForm1::PauseActionExecute() {
    SetPaused(PauseAction->isChecked());
}

void TForm1::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // Time off while the window is minimised, inactive or behind a dialog; the board stays as
    // it is.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        UpdateClock();
}

void TForm1::Say(const QString& text) {
    statusBar()->showMessage(text, 6000);
}

void TForm1::ShowPuzzleInStatus() {
    QString text;
    if (DailyDate.isValid())
        text = QStringLiteral("Puzzle of the day, %1")
                   .arg(QString::fromStdString(LongDate(CivilDateOf(DailyDate))));
    else if (PuzzleNumber == 0)
        text = QStringLiteral("Built-in puzzle");
    else
        text = QStringLiteral("Puzzle %1").arg(QLocale(QLocale::English).toString(PuzzleNumber));
    puzzleLabel_->setText(text);
}

QAction* TForm1::MakeAction(const QString& text, const QList<QKeySequence>& keys,
                            void (TForm1::*execute)()) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // On the window itself too, so that the keys work while the menu bar is hidden.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, execute] {
        CancelDrag();
        if (QApplication::activeModalWidget())
            return;
        (this->*execute)();
    });
    return action;
}

void TForm1::CreateActions() {
    NewPuzzleAction = new QAction(QStringLiteral("New Puzzle"), this);
    NewPuzzleAction->setObjectName(QStringLiteral("NewPuzzleAction"));
    NewPuzzleAction->setShortcuts({QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
    NewPuzzleAction->setShortcutContext(Qt::WindowShortcut);
    addAction(NewPuzzleAction);
    connect(NewPuzzleAction, &QAction::triggered, this,
            [this] { NewPuzzleActionExecute(NewPuzzleAction); });

    DailyPuzzleAction = MakeAction(QStringLiteral("Puzzle of the Day"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                   &TForm1::DailyPuzzleActionExecute);
    ChoosePuzzleAction = MakeAction(QStringLiteral("Choose Puzzle..."), {},
                                    &TForm1::ChoosePuzzleActionExecute);
    StartOverAction =
        MakeAction(QStringLiteral("Start Over"), {}, &TForm1::StartOverActionExecute);
    PauseAction = MakeAction(QStringLiteral("Pause"),
                             {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)},
                             &TForm1::PauseActionExecute);
    PauseAction->setCheckable(true);
    CopyResultAction =
        MakeAction(QStringLiteral("Copy Result"), {}, &TForm1::CopyResultActionExecute);
    CopyResultAction->setEnabled(false);
    StatisticsAction =
        MakeAction(QStringLiteral("Statistics..."), {}, &TForm1::StatisticsActionExecute);
    // Where the desktop names no key of its own for Quit, KDE's Ctrl+Q.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty())
        quitKeys = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    QuitAction = MakeAction(QStringLiteral("Quit"), quitKeys, &TForm1::QuitActionExecute);

    UndoAction = History->createUndoAction(this, QStringLiteral("Undo"));
    UndoAction->setShortcuts(QKeySequence::Undo);
    RedoAction = History->createRedoAction(this, QStringLiteral("Redo"));
    RedoAction->setShortcuts(QKeySequence::Redo);
    for (QAction* action : {UndoAction, RedoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    HintAction = MakeAction(QStringLiteral("Hint"), {}, &TForm1::HintActionExecute);

    HowToPlayAction = MakeAction(QStringLiteral("How to Play"),
                                 {QKeySequence(QKeySequence::HelpContents)},
                                 &TForm1::HowToPlayActionExecute);
    AboutAction = MakeAction(QStringLiteral("About Wendlow"), {}, &TForm1::AboutActionExecute);
    AboutQtAction = MakeAction(QStringLiteral("About Qt"), {}, &TForm1::AboutQtActionExecute);
    MenuBarAction = MakeAction(QStringLiteral("Show Menu Bar"),
                               {QKeySequence(Qt::CTRL | Qt::Key_M)},
                               &TForm1::MenuBarActionExecute);
    MenuBarAction->setCheckable(true);
    MenuBarAction->setChecked(true);
}

void TForm1::CreateMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    game->addActions({NewPuzzleAction, DailyPuzzleAction, ChoosePuzzleAction});
    game->addSeparator();
    game->addActions({StartOverAction, PauseAction});
    game->addSeparator();
    game->addActions({CopyResultAction, StatisticsAction});
    game->addSeparator();
    game->addAction(QuitAction);
    QMenu* move = menuBar()->addMenu(QStringLiteral("&Move"));
    move->addActions({UndoAction, RedoAction});
    move->addSeparator();
    move->addAction(HintAction);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->addAction(MenuBarAction);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(HowToPlayAction);
    help->addSeparator();
    help->addActions({AboutAction, AboutQtAction});
    // The menus and the bars speak in the desktop's own font, not the designed window's.
    const QFont font = QApplication::font(menuBar());
    menuBar()->setFont(font);
    for (QMenu* menu : {game, move, settings, help})
        menu->setFont(QApplication::font(menu));
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // With the bar shown its menus are at hand. Over a designed control a right-click does
    // what it always did, nothing; the bare background and the status bar offer the menus.
    QWidget* under = childAt(event->pos());
    const bool bare = !under || under == Client() || !Client()->isAncestorOf(under);
    if (menuBar()->isVisible() || IsDragging() ||
        (event->reason() == QContextMenuEvent::Mouse && !bare)) {
        event->ignore();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(QApplication::font(menu));
    // The bar's own menus, so that every command is reached as from the bar.
    menu->addActions(menuBar()->actions());
    menu->addSeparator();
    menu->addAction(MenuBarAction);
    menu->popup(event->globalPos());
    event->accept();
}

void TForm1::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setFont(QApplication::font(bar));
    bar->setSizeGripEnabled(false);
    puzzleLabel_ = new QLabel(bar);
    MakeFigure(puzzleLabel_, QStringLiteral("Puzzle"));
    timeLabel_ = new QLabel(bar);
    MakeFigure(timeLabel_, QStringLiteral("Time"));
    pausedLabel_ = new QLabel(QStringLiteral("Paused: press P or make a move to play on"), bar);
    // Permanent, all three: a message hides the bar's other widgets while it shows.
    bar->addPermanentWidget(pausedLabel_);
    bar->addPermanentWidget(puzzleLabel_);
    bar->addPermanentWidget(timeLabel_);
    // Apart, as words are, and clear of the window's edge.
    for (QLabel* label : {pausedLabel_, puzzleLabel_, timeLabel_})
        label->setContentsMargins(8, 0, 4, 0);
    pausedLabel_->hide();
    midnight_ = new QTimer(this);
    midnight_->setSingleShot(true);
    connect(midnight_, &QTimer::timeout, this, &TForm1::NewDayBegan);
    ArmMidnight();
    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &TForm1::ShowTime);
    ShowPuzzleInStatus();
    ShowTime();
}

void TForm1::ChoosePuzzleActionExecute() {
    if (const std::optional<int32_t> number = AskPuzzleNumber(this, PuzzleNumber))
        ShowPuzzle(*number);
}

void TForm1::HowToPlayActionExecute() {
    ShowHowToPlay(this);
}

void TForm1::AboutActionExecute() {
    ShowAbout(this);
}

void TForm1::AboutQtActionExecute() {
    QApplication::aboutQt();
}

void TForm1::QuitActionExecute() {
    close();
}

void TForm1::MenuBarActionExecute() {
    // The designed area keeps its size as the bar comes and goes.
    const QSize client = centralWidget()->size();
    menuBar()->setVisible(MenuBarAction->isChecked());
    FitToClient(client);
    if (settings_) {
        settings_->setValue(QLatin1String(MenuBarKey), MenuBarAction->isChecked());
        // Kept now: a game ended by a signal never reaches the settings' own flush.
        settings_->sync();
    }
}

void TForm1::KeepSettingsIn(std::unique_ptr<QSettings> settings) {
    settings_ = std::move(settings);
    const bool visible = settings_->value(QLatin1String(MenuBarKey), true).toBool();
    if (visible != MenuBarAction->isChecked()) {
        MenuBarAction->setChecked(visible);
        MenuBarActionExecute();
    }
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

CivilDate CivilDateOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

qint64 MillisecondsToMidnight(const QDateTime& now) {
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    return std::max<qint64>(1000, now.msecsTo(midnight));
}

