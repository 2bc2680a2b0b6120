// SPDX-License-Identifier: GPL-3.0-or-later
// U_Wendlow.cpp: the game's window: building the blocks, painting the board and the blocks, and
// handing every player action to the puzzle rules.
#include "ui/U_Wendlow.h"

#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "puzzle/BoardReading.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Progress.h"
#include "ui/ArchiveDialog.h"
#include "ui/GameAccessibility.h"
#include "ui/GameDialogs.h"
#include "ui/KeyboardPlay.h"
#include "ui/StatisticsDialog.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

TForm1* Form1 = nullptr;

namespace {

// A puzzle of `number`: the built-in one for 0.
PuzzleId IdOfNumber(int32_t number) {
    return number == 0 ? PuzzleId{} : PuzzleId{PuzzleKind::Numbered, number, {}};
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

int32_t TBlock::PlacedSpace() const {
    const auto* form = qobject_cast<const TForm1*>(window());
    return form ? form->Session().State().Blocks[Index].Space : NoSpace;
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
    // A mouse drag that runs hands its keys on here; the keys pick nothing up meanwhile.
    TKeyboardPlay* play = IsDragging() ? nullptr : KeyboardPlay();
    if (play && play->KeyPress(this, event)) {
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
    : TForm1(new GameController, true, puzzleNumber, parent) {}

TForm1::TForm1(GameController& game, QWidget* parent) : TForm1(&game, false, 0, parent) {}

TForm1::TForm1(GameController* game, bool owned, int32_t puzzleNumber, QWidget* parent)
    : TForm(parent), keyboardPlay_(new TKeyboardPlay(*this)), game_(game), ownsGame_(owned) {
    if (owned)
        game_->setParent(this);
    Form1 = this;
    initialId_ = IdOfNumber(puzzleNumber);
    InstallGameAccessibility();
    BeginLoading();
    setupUi(this);
    designedCaption_ = windowTitle();
    FinishLoading();

    History = game_->History();
    connect(game_, &GameController::opened, this, &TForm1::ShowSession);
    // A step is about to move the blocks: a drag or a block picked up with the keys ends first.
    connect(game_, &GameController::stepping, this, [this] {
        CancelDrag();
        keyboardPlay_->Cancel();
    });
    connect(game_, &GameController::moved, this, &TForm1::ShowBoard);
    connect(game_, &GameController::pausedChanged, this, &TForm1::ShowPaused);
    connect(game_, &GameController::timeChanged, this,
            [this](const QString& text) { timeLabel_->setText(text); });
    connect(game_, &GameController::said, this,
            [this](const QString& text, int ms) { Tell(text, ms); });
    connect(game_, &GameController::saidOfPuzzle, this, &TForm1::SayOfPuzzle);
    // A continued game's clock waits for the player's first key or move.
    connect(keyboardPlay_, &TKeyboardPlay::playerKeyPressed, game_, &GameController::PlayerActed);
    connect(game_, &GameController::resultLineChanged, this,
            [this](const QString& line) { CopyResultAction->setEnabled(!line.isEmpty()); });
    // A box is spoken as it opens, after what the step said.
    connect(game_, &GameController::congratulate, this, [this](const QString& text) {
        announcer_->Flush();
        ShowMessage(this, text);
    });
    connect(game_, &GameController::noMoreHints, this, [this](const QString& text) {
        announcer_->Flush();
        ShowMessage(this, text);
    });
    connect(game_, &GameController::newDayBegan, this, &TForm1::NewDayBegan);
    connect(game_, &GameController::dayClosed, this, &TForm1::StatisticsActionExecute);
    connect(game_, &GameController::settingsRead, this, &TForm1::ShowSettings);
    announcer_ = new TAnnouncer(this);
    CreateActions();
    CreateMenus();
    // As GNOME's programs do.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &TForm1::OpenMenuFromKeys);
    CreateStatusBar();
    // The designed area keeps its size; the bars add to the window around it.
    FitToClient();
    auto* typingFirst = new TTypingFirst(this);
    Memo1->installEventFilter(typingFirst);
    Memo2->installEventFilter(typingFirst);
    // Found by hovering over Start over; the window at rest shows nothing of it.
    const QList<QKeySequence> keys = NewPuzzleAction->shortcuts();
    // Play begins at the first block, where the keys move blocks and P pauses; Tab still goes
    // through the designed order from there.
    Blocks[0]->setFocus(Qt::OtherFocusReason);
    ResetBtn->setToolTip(QStringLiteral("Start this puzzle again. For a new puzzle press %1 or %2.")
                             .arg(keys[0].toString(QKeySequence::NativeText),
                                  keys[1].toString(QKeySequence::NativeText)));
    // Built and wired to its game: now the puzzle opens, its letters, blocks and caption shown.
    // A caller's game has begun already.
    if (ownsGame_)
        game_->Begin(initialId_);
    ShowSession();
}

TForm1::~TForm1() {
    // The game's history empties itself as it goes, after this window has ceased to be a TForm1.
    game_->disconnect(this);
    if (ownsGame_)
        delete game_;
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
    // Each block's home is where its placeholder stood once the window was laid out.
    for (int i = 0; i < BlockCount; ++i) {
        TBlock& b = *Blocks[i];
        b.CorrectSpace = NoSpace;
        b.Index = i;
        b.HomeLeft = b.Left();
        b.HomeTop = b.Top();
    }
    // The letters come with the puzzle, once the window is wired to its game.
    Board->setAccessibleName(QStringLiteral("Template"));
    Memo1->setAccessibleName(QStringLiteral("How to play"));
    Memo2->setAccessibleName(QStringLiteral("About the Hint button"));
}

void TForm1::FormDragOver(QWidget* /*Sender*/, QWidget* /*Source*/, int /*X*/, int /*Y*/,
                          TDragState /*State*/, bool& Accept) {
    Accept = true;
}

void TForm1::FormDragDrop(QWidget* /*Sender*/, QWidget* Source, int /*X*/, int /*Y*/) {
    // Blocks are the only controls that drag.
    if (auto* block = qobject_cast<TBlock*>(Source))
        game_->SendHome(block->Index);
    DescribeGame(Blocks, Board);
}

void TForm1::BoardDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                           TGridDrawState /*State*/) {
    TCanvas& canvas = Sender->Canvas();
    canvas.Pen().Width = 1;
    canvas.Pen().Color = QColor::fromRgba(Colours().Outline);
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
    switch (CellKindAt(Session().CurrentPuzzle().Template, ACol, ARow)) {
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
    const auto* block = qobject_cast<const TBlock*>(Source);
    if (Sender == Board && block)
        Accept = Session().DropAccepts(block->Index, BoardMap().CellAt(X, Y));
}

void TForm1::BoardDragDrop(QWidget* Sender, QWidget* Source, int X, int Y) {
    auto* block = qobject_cast<TBlock*>(Source);
    if (Sender != Board || !block)
        return;
    // The pointer's cell names the space; the game moves the block to the space's first cell.
    // The congratulations follow the change of the game's state, whatever made it.
    game_->Drop(block->Index, SpaceAt(Session().CurrentPuzzle().Template, BoardMap().CellAt(X, Y)));
    DescribeGame(Blocks, Board);
}

void TForm1::SGDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                        TGridDrawState /*State*/) {
    // Paused, the blocks show no letters: the time off is no time to think.
    if (Paused())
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
    const GameState before = Session().State();
    game_->Hint();
    // Which block the hint moved and where, before the lines it changed.
    QStringList moved;
    for (int j = 0; j < BlockCount; ++j)
        if (before.Blocks[j].Space != Session().State().Blocks[j].Space)
            moved << BlockAccessibleName(*Blocks[j]) + QStringLiteral(", ") +
                         BlockAccessibleDescription(*Blocks[j]);
    if (!moved.isEmpty())
        Announce(QStringLiteral("Hint: ") + moved.join(QStringLiteral("; ")), true);
}

void TForm1::StartOverActionExecute() {
    // The puzzle is loaded afresh onto the blocks that show it, as Start over always did.
    ::LoadPuzzle(Blocks, Session().CurrentPuzzle());
    game_->StartOver();
}

void TForm1::ReadBoardActionExecute() {
    const QString text = QString::fromStdString(
        BoardReadAloud(Session().CurrentPuzzle(), Session().State(), Paused()));
    // Longer than a passing message: the whole board takes a while to hear. The status bar
    // cuts a long board; the panel shows it whole.
    SayOfPuzzle(text, 30000);
    if (!boardReading_) {
        boardReading_ = new BoardReadingPanel(this);
        boardReading_->addActions(actions());
        // The keys stay where play is: a reader has just heard the board whole, and a panel
        // taking the focus would read its first line again.
        boardReading_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    boardReading_->SetText(text);
    boardReading_->show();
    boardReading_->raise();
}

void TForm1::ShowBoardReading() {
    if (boardReading_ && boardReading_->isVisible())
        boardReading_->SetText(QString::fromStdString(
            BoardReadAloud(Session().CurrentPuzzle(), Session().State(), Paused())));
}

void TForm1::StaticText1Click(QObject* /*Sender*/) {
    OpenPage(this, QString::fromLatin1(LinkAddress));
}

void TForm1::NewPuzzleActionExecute(QObject* /*Sender*/) {
    // An open message box waits for its OK first.
    if (QApplication::activeModalWidget())
        return;
    CancelDrag();
    // A game left in play is kept; the player is told where to find it again.
    const bool leaving = Session().Begun() && !Session().Finished();
    const QString left = game_->PuzzleInSentence();
    ShowPuzzle(DrawNewPuzzleNumber());
    if (leaving)
        Tell(QStringLiteral("Your game of %1 is kept: Game, Recent Games brings it back").arg(left),
             20000);
}

void TForm1::ShowRecentGames() {
    RecentGamesMenu->clear();
    const std::vector<GameController::RecentGame> games = game_->RecentGames(RecentGamesShown);
    for (const GameController::RecentGame& game : games) {
        const PuzzleId id = game.Id;
        connect(RecentGamesMenu->addAction(game.Text), &QAction::triggered, this, [this, id] {
            CancelDrag();
            if (!QApplication::activeModalWidget())
                Open(id);
        });
    }
    if (games.empty())
        RecentGamesMenu->addAction(QStringLiteral("No other game in play"))->setEnabled(false);
}

void TForm1::ShowPuzzle(int32_t number) {
    Open(IdOfNumber(number));
}

void TForm1::Open(const PuzzleId& id) {
    game_->Open(id);
}

void TForm1::closeEvent(QCloseEvent* event) {
    TForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    game_->Close();
    // A result the player has seen is not given up in silence: a full disk is said, and the
    // player may make room and try again.
    for (QString why; !(why = game_->UnwrittenResults()).isEmpty();)
        if (!AskToRetry(this, QStringLiteral("Your game and results could not be written: %1.\n\n"
                                             "Make room and choose Retry, or Quit to leave them "
                                             "unwritten.")
                                  .arg(why)))
            break;
}

void TForm1::ShowSession() {
    ::LoadPuzzle(Blocks, Session().CurrentPuzzle());
    // Another puzzle may have another template.
    Board->viewport()->update();
    // What was said of the game left, and the keyboard's marks, go with it.
    if (!puzzleMessage_.isEmpty() && statusBar()->currentMessage() == puzzleMessage_)
        statusBar()->clearMessage();
    puzzleMessage_.clear();
    keyboardPlay_->Cancel();
    keyboardPlay_->HideCues();
    // PauseAction's check follows the game's, paused or not.
    ShowPaused(Paused());
    ShowBoard();
    ShowCaption();
    ShowPuzzleInStatus();
    announcer_->Announce(game_->PuzzleText());
}

void TForm1::ShowBoard() {
    const TBoardMapping map = BoardMap();
    const TemplateTable& table = Session().CurrentPuzzle().Template;
    for (int j = 0; j < BlockCount; ++j) {
        TBlock& b = *Blocks[j];
        const QPoint at =
            map.Corner(table, Session().State().Blocks[j], QPoint(b.HomeLeft, b.HomeTop));
        b.SetLeft(at.x());
        b.SetTop(at.y());
        b.Invalidate();
    }
    DescribeGame(Blocks, Board);
    ShowBoardReading();
}

void TForm1::ShowDailyPuzzle(const QDate& date) {
    Open({PuzzleKind::Daily, 0, CivilDateOf(date)});
}

void TForm1::DailyPuzzleActionExecute() {
    // Today's in play already: a game under way is not thrown away for the same puzzle.
    const QDate today = Today();
    if (Session().Id() == PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(today)}) {
        Say(QStringLiteral("Today's puzzle is the one in play"));
        return;
    }
    ShowDailyPuzzle(today);
}

void TForm1::ArchiveActionExecute() {
    ArchiveDialog archive(game_->ReadRecord(), Today(), this);
    if (archive.exec() != QDialog::Accepted)
        return;
    // That day in play already: its game goes on.
    if (Session().Id() == PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(archive.ChosenDate())}) {
        Say(QStringLiteral("That day's puzzle is the one in play"));
        return;
    }
    ShowDailyPuzzle(archive.ChosenDate());
}

void TForm1::CopyResultActionExecute() {
    const QString line = ResultLine();
    if (line.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(line);
    SayOfPuzzle(QStringLiteral("Copied: %1").arg(line));
}

void TForm1::StatisticsActionExecute() {
    const CivilDate today = CivilDateOf(Today());
    StatisticsDialog dialog(game_->ReadRecord(), today, this);
    // A solved puzzle of the day in play: its line to copy, and how long until the next.
    if (!ResultLine().isEmpty())
        dialog.ShowDayEnd(ResultLine(), game_->Clock());
    connect(&dialog, &StatisticsDialog::resetRequested, this, [this, &dialog, today] {
        game_->ResetRecord();
        dialog.SetRecord(Record(), today);
    });
    dialog.exec();
}

void TForm1::NewDayBegan() {
    // An hour: the player may look up only later, and the news hides nothing meanwhile. It is
    // of the game in play, and ends with it once the player opens the day's puzzle or another.
    SayOfPuzzle(QStringLiteral("A new puzzle of the day is ready: Game, Puzzle of the Day (%1)")
                    .arg(DailyPuzzleAction->shortcut().toString(QKeySequence::NativeText)),
                60 * 60 * 1000);
}

void TForm1::TellActivity() {
    game_->SetActivity({isActiveWindow(), isMinimized(), QApplication::activeModalWidget() != nullptr});
}

void TForm1::SetPaused(bool paused) {
    if (PauseAction->isChecked() != paused)
        PauseAction->setChecked(paused);
    game_->SetPaused(paused);
}

void TForm1::ShowPaused(bool paused) {
    if (PauseAction->isChecked() != paused)
        PauseAction->setChecked(paused);
    if (pausedLabel_->isHidden() != paused)
        return;
    for (TBlock* block : Blocks)
        block->viewport()->update();
    pausedLabel_->setVisible(paused);
    // What was said of the lines spells their letters, which the pause hides.
    if (paused && !puzzleMessage_.isEmpty() && statusBar()->currentMessage() == puzzleMessage_)
        statusBar()->clearMessage();
    ShowBoardReading();
    // A reader hears the letters hide and come back, as the eye sees them.
    DescribeGame(Blocks, Board);
    if (TBlock* picked = keyboardPlay_->PickedUp())
        DescribePickedUp(*picked, Blocks, keyboardPlay_->Candidate());
}

void TForm1::PauseActionExecute() {
    SetPaused(PauseAction->isChecked());
    announcer_->Announce(Paused() ? pausedLabel_->text() : QStringLiteral("Playing on"));
}

void TForm1::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // Time off while the window is minimised, inactive or behind a dialog; the board stays as
    // it is.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        TellActivity();
    if (event->type() == QEvent::WindowStateChange)
        ShowZoomCommands();
    // Back at the window after a while, perhaps after a sleep over midnight.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && pausedLabel_)
        DateMayHaveChanged();
}

void TForm1::Say(const QString& text) {
    Tell(text, 6000);
}

void TForm1::SayOfPuzzle(const QString& text, int timeoutMs) {
    puzzleMessage_ = text;
    // The solve is told at once.
    Tell(text, timeoutMs, Session().Solved() ? Urgency::Assertive : Urgency::Polite);
}

void TForm1::Announce(const QString& text, bool first) {
    announcer_->Announce(text, Urgency::Polite, first);
}

void TForm1::Tell(const QString& text, int ms, Urgency urgency) {
    statusBar()->showMessage(text, ms);
    announcer_->Announce(text, urgency);
}

void TForm1::ShowPuzzleInStatus() {
    puzzleLabel_->setText(game_->PuzzleText());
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
        keyboardPlay_->Cancel();
        if (QApplication::activeModalWidget())
            return;
        (this->*execute)();
    });
    return action;
}

void TForm1::CreateActions() {
    NewPuzzleAction = new QAction(QStringLiteral("New Puzzle"), this);
    NewPuzzleAction->setShortcuts({QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
    NewPuzzleAction->setShortcutContext(Qt::WindowShortcut);
    addAction(NewPuzzleAction);
    connect(NewPuzzleAction, &QAction::triggered, this,
            [this] { NewPuzzleActionExecute(NewPuzzleAction); });

    DailyPuzzleAction = MakeAction(QStringLiteral("Puzzle of the Day"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                   &TForm1::DailyPuzzleActionExecute);
    ArchiveAction = MakeAction(QStringLiteral("Archive..."),
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
                               &TForm1::ArchiveActionExecute);
    ChoosePuzzleAction = MakeAction(QStringLiteral("Choose Puzzle..."), {},
                                    &TForm1::ChoosePuzzleActionExecute);
    BuiltInPuzzleAction = MakeAction(QStringLiteral("Built-in Puzzle"), {},
                                     &TForm1::BuiltInPuzzleActionExecute);
    StartOverAction =
        MakeAction(QStringLiteral("Start Over"), {}, &TForm1::StartOverActionExecute);
    // The Pause key first, which the menu shows: no text box takes it, where P is typing.
    PauseAction = MakeAction(QStringLiteral("Pause"),
                             {QKeySequence(Qt::Key_Pause), QKeySequence(Qt::Key_P)},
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
    // What was taken back or made again ("Undo Drop O B"), before the lines it changed.
    connect(UndoAction, &QAction::triggered, this, [this] {
        if (const QUndoCommand* undone = History->command(History->index()))
            Announce(QStringLiteral("Undo ") + undone->text(), true);
    });
    connect(RedoAction, &QAction::triggered, this, [this] {
        if (const QUndoCommand* redone = History->command(History->index() - 1))
            Announce(QStringLiteral("Redo ") + redone->text(), true);
    });
    // GNOME's games' key for a hint; H alone would be typing in a text box.
    HintAction = MakeAction(QStringLiteral("Hint"), {QKeySequence(Qt::CTRL | Qt::Key_H)},
                            &TForm1::HintActionExecute);
    ReadBoardAction = MakeAction(QStringLiteral("Read the Board"),
                                 {QKeySequence(Qt::CTRL | Qt::Key_R)},
                                 &TForm1::ReadBoardActionExecute);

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
    StatisticsAfterDailyAction =
        new QAction(QStringLiteral("Show Statistics After the Puzzle of the Day"), this);
    StatisticsAfterDailyAction->setCheckable(true);
    StatisticsAfterDailyAction->setChecked(true);
    // The game follows the check however it changes, from the menu or from the settings read.
    connect(StatisticsAfterDailyAction, &QAction::toggled, game_,
            &GameController::SaveStatisticsAfterDaily);
    const auto level = [this](const QString& text) {
        return MakeAction(text, {}, &TForm1::DifficultyActionExecute);
    };
    EasyAction = level(QLatin1String(GradeName(Grade::Easy)));
    MediumAction = level(QLatin1String(GradeName(Grade::Medium)));
    HardAction = level(QLatin1String(GradeName(Grade::Hard)));
    AnyGradeAction = level(QStringLiteral("Any"));
    DifficultyGroup = new QActionGroup(this);
    for (QAction* action : {EasyAction, MediumAction, HardAction, AnyGradeAction}) {
        action->setCheckable(true);
        DifficultyGroup->addAction(action);
    }
    AnyGradeAction->setChecked(true);
    // Found by these names, as the controls of the form are by theirs.
    const std::pair<QAction*, const char*> named[] = {
        {NewPuzzleAction, "NewPuzzleAction"},   {DailyPuzzleAction, "DailyPuzzleAction"},
        {ArchiveAction, "ArchiveAction"},
        {ChoosePuzzleAction, "ChoosePuzzleAction"}, {BuiltInPuzzleAction, "BuiltInPuzzleAction"},
        {StartOverAction, "StartOverAction"},
        {PauseAction, "PauseAction"},           {CopyResultAction, "CopyResultAction"},
        {StatisticsAction, "StatisticsAction"}, {QuitAction, "QuitAction"},
        {UndoAction, "UndoAction"},             {RedoAction, "RedoAction"},
        {HintAction, "HintAction"},             {ReadBoardAction, "ReadBoardAction"},
        {HowToPlayAction, "HowToPlayAction"},
        {AboutAction, "AboutAction"},           {AboutQtAction, "AboutQtAction"},
        {MenuBarAction, "MenuBarAction"},
        {StatisticsAfterDailyAction, "StatisticsAfterDailyAction"},
        {EasyAction, "EasyAction"},
        {MediumAction, "MediumAction"},         {HardAction, "HardAction"},
        {AnyGradeAction, "AnyGradeAction"}};
    for (const auto& [action, name] : named)
        action->setObjectName(QLatin1String(name));
    CreateViewActions();
    CreateAppearanceActions();
}

void TForm1::CreateMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    game->addActions({NewPuzzleAction, DailyPuzzleAction, ArchiveAction, ChoosePuzzleAction,
                      BuiltInPuzzleAction});
    // Read as it opens: another window may have left a game since.
    RecentGamesMenu = game->addMenu(QStringLiteral("Recent Games"));
    RecentGamesMenu->setObjectName(QStringLiteral("RecentGamesMenu"));
    connect(RecentGamesMenu, &QMenu::aboutToShow, this, &TForm1::ShowRecentGames);
    QMenu* difficulty = game->addMenu(QStringLiteral("Difficulty"));
    difficulty->addActions(DifficultyGroup->actions());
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
    move->addAction(ReadBoardAction);
    menuBar()->addMenu(CreateViewMenu());
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->addAction(MenuBarAction);
    settings->addAction(StatisticsAfterDailyAction);
    settings->addMenu(CreateAppearanceMenu());
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(HowToPlayAction);
    help->addSeparator();
    help->addActions({AboutAction, AboutQtAction});
    // The menus and the bars speak in the desktop's own font, not the designed window's.
    const QFont font = QApplication::font(menuBar());
    menuBar()->setFont(font);
    for (QMenu* menu : {game, RecentGamesMenu, difficulty, move, settings, help})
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

void TForm1::OpenMenuFromKeys() {
    CancelDrag();
    const QList<QAction*> menus = menuBar()->actions();
    if (menuBar()->isVisible() && !menus.isEmpty()) {
        menuBar()->setActiveAction(menus.first());
        return;
    }
    const QPoint corner = Client()->mapTo(this, QPoint(0, 0));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, corner, mapToGlobal(corner));
    contextMenuEvent(&event);
}

void TForm1::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setFont(QApplication::font(bar));
    bar->setSizeGripEnabled(false);
    puzzleLabel_ = new QLabel(bar);
    MakeFigure(puzzleLabel_, QStringLiteral("Puzzle"));
    timeLabel_ = new QLabel(bar);
    MakeFigure(timeLabel_, QStringLiteral("Time"));
    pausedLabel_ =
        new QLabel(QStringLiteral("Paused: press the Pause key or make a move to play on"), bar);
    // Permanent, all three: a message hides the bar's other widgets while it shows.
    bar->addPermanentWidget(pausedLabel_);
    bar->addPermanentWidget(puzzleLabel_);
    bar->addPermanentWidget(timeLabel_);
    // Apart, as words are, and clear of the window's edge.
    for (QLabel* label : {pausedLabel_, puzzleLabel_, timeLabel_})
        label->setContentsMargins(8, 0, 4, 0);
    pausedLabel_->hide();
    // The bar reads as its message; a reader hears each new one as it is shown.
    connect(bar, &QStatusBar::messageChanged, bar, [bar] {
        QAccessibleEvent event(bar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    });
    ShowPuzzleInStatus();
    timeLabel_->setText(game_->TimeText());
}

void TForm1::ChoosePuzzleActionExecute() {
    if (const std::optional<int32_t> number = AskPuzzleNumber(this, Session().Id().Number))
        ShowPuzzle(*number);
}

void TForm1::BuiltInPuzzleActionExecute() {
    Open(PuzzleId{});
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
    if (game_->MenuBarVisible() != MenuBarAction->isChecked())
        game_->SaveMenuBarVisible(MenuBarAction->isChecked());
}

void TForm1::ShowSettings() {
    const bool visible = game_->MenuBarVisible();
    if (visible != MenuBarAction->isChecked()) {
        MenuBarAction->setChecked(visible);
        MenuBarActionExecute();
    }
    ActionOfGrade(game_->ChosenGrade())->setChecked(true);
    StatisticsAfterDailyAction->setChecked(game_->StatisticsAfterDaily());
    ReadKeptZoom();
    ReadKeptAppearance();
}

void TForm1::ChooseGradeForThisRun(std::optional<Grade> grade) {
    game_->ChooseGradeForThisRun(grade);
    ActionOfGrade(grade)->setChecked(true);
}

QAction* TForm1::ActionOfGrade(std::optional<Grade> grade) const {
    if (!grade)
        return AnyGradeAction;
    switch (*grade) {
    case Grade::Easy:
        return EasyAction;
    case Grade::Medium:
        return MediumAction;
    case Grade::Hard:
        return HardAction;
    }
    return AnyGradeAction;
}

void TForm1::DifficultyActionExecute() {
    std::optional<Grade> grade;
    for (const Grade each : Grades)
        if (ActionOfGrade(each)->isChecked())
            grade = each;
    game_->ChooseGrade(grade);
}

void TForm1::ShowCaption() {
    const PuzzleId& id = Session().Id();
    setWindowTitle(id.Kind == PuzzleKind::BuiltIn
                       ? designedCaption_
                       : designedCaption_ + QStringLiteral(" - ") +
                             QString::fromStdString(PuzzleNumberName(id.Number)));
}


