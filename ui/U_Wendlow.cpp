// U_Wendlow.cpp: the game's window: building the blocks, painting the board and the blocks, and
// handing every player action to the puzzle rules.
#include "ui/U_Wendlow.h"

#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "storage/RecordStore.h"
#include "storage/SavedGames.h"
#include "puzzle/BoardReading.h"
#include "puzzle/Daily.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "puzzle/Progress.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Random.h"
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
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <QUuid>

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
// The key of Game > Difficulty's choice: a grade's key ("easy"), or AnyGradeKey.
const char* const DifficultyKey = "game/difficulty";
const char* const AnyGradeKey = "any";
// The key of Settings > Show Statistics After the Puzzle of the Day.
const char* const StatisticsAfterDailyKey = "game/statisticsAfterDaily";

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
    : TForm(parent), keyboardPlay_(new TKeyboardPlay(*this)) {
    Form1 = this;
    initialId_ = IdOfNumber(puzzleNumber);
    InstallGameAccessibility();
    BeginLoading();
    setupUi(this);
    designedCaption_ = windowTitle();
    FinishLoading();
    monotonic_.start();

    History = new QUndoStack(this);
    History->setObjectName(QStringLiteral("History"));
    connect(History, &QUndoStack::indexChanged, this, &TForm1::TellOutcome);
    // A continued game's clock waits for the player's first key or move.
    connect(keyboardPlay_, &TKeyboardPlay::playerKeyPressed, this, [this] {
        session_.PlayerActed();
        UpdateClock();
    });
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
    // The session plays on the blocks' homes and the board as laid out.
    for (int j = 0; j < BlockCount; ++j)
        area_.Homes[j] = {Blocks[j]->HomeLeft, Blocks[j]->HomeTop};
    const int frame = Board->frameWidth();
    area_.Board = {Board->Left(),
                   Board->Top(),
                   Board->Width() - 2 * frame,
                   Board->Height() - 2 * frame,
                   Board->DefaultColWidth(),
                   Board->DefaultRowHeight()};
    session_ = GameSession(initialId_, area_);
    Name(session_);
    const Puzzle& puzzle = session_.CurrentPuzzle();
    LoadPuzzle(puzzle.BlockLetters, BlockLettersHigh, puzzle.Solution, SolutionHigh);
    ShowCaption();
    Board->setAccessibleName(QStringLiteral("Template"));
    Memo1->setAccessibleName(QStringLiteral("How to play"));
    Memo2->setAccessibleName(QStringLiteral("About the Hint button"));
    DescribeGame(Blocks, Board);
}

void TForm1::FormDragOver(QWidget* /*Sender*/, QWidget* /*Source*/, int /*X*/, int /*Y*/,
                          TDragState /*State*/, bool& Accept) {
    Accept = true;
}

void TForm1::FormDragDrop(QWidget* /*Sender*/, QWidget* Source, int /*X*/, int /*Y*/) {
    // Blocks are the only controls that drag.
    if (auto* block = qobject_cast<TBlock*>(Source))
        Commit(session_.SendHome(block->Index));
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
    Commit(session_.Drop(block->Index, X, Y));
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
    const GameSession::HintTaken taken = session_.Hint(ProgramRandom());
    if (taken.Outcome == HintOutcome::AlreadySolved) {
        // Asked for all the same: the count goes on, the board and its history stay.
        HintCount = session_.State().HintCount;
        KeepGame();
        ShowMessage(this, QString::fromLatin1(NoMoreHintsText));
        return;
    }
    Commit(taken.Step);
}

void TForm1::StartOverActionExecute() {
    // The puzzle is loaded afresh onto the blocks that show it, as Start over always did.
    ::LoadPuzzle(Blocks, session_.CurrentPuzzle());
    const std::optional<PlannedStep> step = session_.StartOver();
    // Nothing to send home: the template is as empty as Start over leaves it.
    if (!step)
        Say(QString::fromLatin1(StartOverReading));
    Commit(step);
}

void TForm1::ReadBoardActionExecute() {
    // Longer than a passing message: the whole board takes a while to hear.
    statusBar()->showMessage(
        QString::fromStdString(BoardReadAloud(session_.CurrentPuzzle(), session_.State(), paused_)),
        30000);
}

void TForm1::StaticText1Click(QObject* /*Sender*/) {
    OpenPage(this, QString::fromLatin1(LinkAddress));
}

void TForm1::NewPuzzleActionExecute(QObject* /*Sender*/) {
    // An open message box waits for its OK first.
    if (QApplication::activeModalWidget())
        return;
    CancelDrag();
    ShowPuzzle(DrawNewPuzzleNumber());
}

void TForm1::ShowPuzzle(int32_t number) {
    Open(IdOfNumber(number));
}

void TForm1::Open(const PuzzleId& id) {
    // The game left is kept as it stands; the one opened goes on where it was left.
    KeepGame();
    std::optional<GameSession> kept = games_ ? games_->Find(id) : std::nullopt;
    // Only a day's puzzle reopens finished; another is kept finished only while the record
    // waits for its events.
    if (kept && kept->Finished() && id.Kind != PuzzleKind::Daily)
        kept.reset();
    Play(kept ? std::move(*kept) : GameSession(id, area_));
    if (kept)
        TellContinued();
}

bool TForm1::ContinueLastGame() {
    std::optional<GameSession> last = games_ ? games_->LastUnfinished() : std::nullopt;
    if (!last)
        return false;
    Play(std::move(*last));
    TellContinued();
    return true;
}

void TForm1::Name(GameSession& session) {
    // Unique among every player's games: a record merged from two windows never confuses two.
    if (session.Name().empty())
        session.SetName(QUuid::createUuid().toString(QUuid::Id128).toStdString());
}

void TForm1::Play(GameSession session) {
    session_ = std::move(session);
    Name(session_);
    ShowResultLine();
    ::LoadPuzzle(Blocks, session_.CurrentPuzzle());
    // A new game: nothing to take back, no time, the letters showing.
    History->clear();
    pending_ = Arrival();
    // What was said of the game left, and the keyboard's marks, go with it.
    if (!puzzleMessage_.isEmpty() && statusBar()->currentMessage() == puzzleMessage_)
        statusBar()->clearMessage();
    puzzleMessage_.clear();
    keyboardPlay_->HideCues();
    stepReading_.clear();
    ShowSession();
    // A game continued is the latest in play.
    KeepGame();
}

void TForm1::TellContinued() {
    const int seconds = session_.ElapsedSeconds(NowMs());
    const QString time = QString::fromStdString(ElapsedText(seconds));
    if (!session_.Finished()) {
        // Longer than a passing message: the player may look up only once the window is there.
        SayOfPuzzle(
            QStringLiteral("Continuing your game of %1, at %2").arg(puzzleLabel_->text(), time),
            20000);
        return;
    }
    // How it ended is the game's own, whatever the record says of its day.
    SayHowItEnded(session_.Ending() != Outcome::FinishedByHint);
    ShowResultLine();
}

void TForm1::SayHowItEnded(bool solved, const QString& first) {
    const QString ended =
        solved ? QStringLiteral("Solved in %1")
                     .arg(QString::fromStdString(ElapsedText(session_.ElapsedSeconds(NowMs()))))
               : QStringLiteral("Finished by a hint");
    SayOfPuzzle(first.isEmpty() ? ended : first + QLatin1Char(' ') + ended);
}

void TForm1::ShowResultLine() {
    resultLine_.clear();
    const PuzzleId& id = session_.Id();
    if (id.Kind == PuzzleKind::Daily && session_.Ending() == Outcome::Solved &&
        !session_.Replaying()) {
        const CivilDate begun = session_.BegunOn().value_or(id.Date);
        const int seconds = session_.ElapsedSeconds(NowMs());
        // A day solved on it (or before it) shares the streak it made; a day caught up later
        // names the day it was played on, and counts for no streak.
        resultLine_ = QString::fromStdString(
            DayNumber(begun) <= DayNumber(id.Date)
                ? DailyResultLine(id.Date, seconds, session_.HintsTaken(),
                                  session_.StreakAtSolve().value_or(
                                      CurrentStreak(record_, CivilDateOf(Today()))))
                : PastDailyResultLine(id.Date, begun, seconds, session_.HintsTaken()));
    }
    CopyResultAction->setEnabled(!resultLine_.isEmpty());
}

void TForm1::KeepGame() {
    if (games_)
        games_->Keep(session_, NowMs());
}

void TForm1::KeepGamesIn(const QString& folder) {
    delete games_;
    games_ = new SavedGames(folder, area_, this);
    connect(games_, &SavedGames::trouble, this, &TForm1::Say);
    const QString message = games_->Load();
    // Told once: the file set aside is not found again.
    if (!message.isEmpty())
        statusBar()->showMessage(message, 20000);
    SettleKeptGames();
}

void TForm1::closeEvent(QCloseEvent* event) {
    TForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The last word on the game in play, its clock included; another game writing gets a
    // moment to finish, and failing that the game stands as its last step left it.
    UpdateClock();
    KeepGame();
    FlushKept(CloseWaitMs);
}

void TForm1::FlushKept(int waitMs) {
    if (games_)
        games_->Flush(waitMs);
    if (store_ && store_->Pending())
        record_ = store_->Flush(waitMs).record;
}

void TForm1::ShowSession() {
    LayOut(Blocks, session_.State());
    HintCount = session_.State().HintCount;
    SetPaused(false);
    UpdateClock();
    ShowTime();
    ShowCaption();
    ShowPuzzleInStatus();
    DescribeGame(Blocks, Board);
}

void TForm1::Commit(const std::optional<PlannedStep>& step) {
    if (!step)
        return;
    QString text;
    if (step->Kind == StepKind::StartOver) {
        text = QStringLiteral("Start Over");
    } else {
        static const char* const verbs[] = {"Drop %1", "Send %1 Home", "Hint %1"};
        text = QString::fromLatin1(verbs[static_cast<int>(step->Kind)])
                   .arg(SpacedLetters(*Blocks[step->Moved]));
    }
    History->push(new TGameStep(*this, session_.State(), step->After, step->Kind, text));
}

void TForm1::GoTo(const GameState& state, StepKind kind, bool forwards) {
    // Undo and redo come through actions too: a running drag ends first.
    CancelDrag();
    const GameState before = session_.State();
    Arrival arrival = session_.GoTo(state, kind, forwards, CivilDateOf(Today()), NowMs());
    stepReading_ = QString::fromStdString(StepReading(
        session_.CurrentPuzzle(), before, session_.State(), kind == StepKind::StartOver && forwards));
    LayOut(Blocks, session_.State());
    HintCount = session_.State().HintCount;
    if (arrival.Told != Outcome::None)
        pending_.Told = arrival.Told;
    pending_.Finished = pending_.Finished || arrival.Finished;
    for (const GameEvent& event : arrival.Events)
        pending_.Events.push_back(event);
    UpdateClock();
    SetPaused(false);
    DescribeGame(Blocks, Board);
}

void TForm1::TellOutcome() {
    const Arrival arrival = std::exchange(pending_, Arrival());
    const QString lines = std::exchange(stepReading_, QString());
    for (const GameEvent& event : arrival.Events)
        if (event.What == GameEvent::Solved && event.Puzzle.Kind == PuzzleKind::Daily) {
            // The streak this solve makes is part of the day's shared line for good.
            GameRecord with = record_;
            for (const GameEvent& given : arrival.Events)
                ApplyEvent(with, given);
            session_.KeepStreakAtSolve(CurrentStreak(with, CivilDateOf(Today())));
        }
    // Kept before anything is said: a box held open is no time to lose the move. The game goes
    // first with the events it owes, the record after it: a stop between the two leaves the
    // events with the game, and the record, which knows each game's events by its name, takes
    // them at the next start, once.
    KeepGame();
    ShowTime();
    // Said first, so that a record that cannot be kept has the last word.
    if (arrival.Finished) {
        SayHowItEnded(arrival.Told != Outcome::FinishedByHint, lines);
    } else if (!lines.isEmpty()) {
        SayOfPuzzle(lines);
    }
    if (!arrival.Events.empty()) {
        const std::vector<GameEvent> owed = session_.Owed();
        ChangeRecord([owed](GameRecord& record) {
            for (const GameEvent& event : owed)
                ApplyEvent(record, event);
        });
    }
    ShowResultLine();
    if (arrival.Told == Outcome::Solved) {
        ShowMessage(this, QString::fromStdString(SolvedText(HintCount)));
        // Once a game: only its first finish, not a redo onto the solved board again.
        if (arrival.Finished)
            StatisticsAfterDaily();
    }
}

void TForm1::ChangeRecord(const std::function<void(GameRecord&)>& change) {
    if (!store_) {
        change(record_);
        Settle(record_);
        return;
    }
    // A change that cannot be written now waits in the store, and the figures include it.
    const RecordStore::Written written = store_->Update(change);
    record_ = written.record;
    if (written.ok)
        Settle(written.record);
    if (!written.message.isEmpty())
        Say(written.message);
}

void TForm1::Settle(const GameRecord& written) {
    // The events of the game in play that the record now holds need not wait with it.
    size_t settled = 0;
    const std::vector<GameEvent>& owed = session_.Owed();
    while (settled < owed.size() && HasSettled(written, owed[settled]))
        ++settled;
    if (settled == 0)
        return;
    session_.Settle(settled);
    KeepGame();
}

void TForm1::SettleKeptGames() {
    // Events a game kept but the record never took, from a program stopped between the two
    // writes: the record takes each once, by the game's name.
    if (!store_ || !games_)
        return;
    for (GameSession game : games_->Owing()) {
        const std::vector<GameEvent> owed = game.Owed();
        const RecordStore::Written written = store_->Update([owed](GameRecord& record) {
            for (const GameEvent& event : owed)
                ApplyEvent(record, event);
        });
        record_ = written.record;
        if (!written.ok)
            return;
        game.Settle(owed.size());
        games_->Settled(game);
    }
}

void TForm1::KeepRecordIn(const QString& folder) {
    store_ = std::make_unique<RecordStore>(folder);
    connect(store_.get(), &RecordStore::Retried, this, [this](const RecordStore::Written& written) {
        record_ = written.record;
        if (written.ok)
            Settle(written.record);
        if (!written.message.isEmpty())
            Say(written.message);
    });
    const RecordStore::Loaded loaded = store_->Load();
    record_ = loaded.record;
    // Told once: the record set aside is not found again.
    if (!loaded.message.isEmpty())
        statusBar()->showMessage(loaded.message, 20000);
    SettleKeptGames();
}

int32_t TForm1::DrawNewPuzzleNumber() {
    // Read afresh: another window of the game may have played some since.
    if (store_)
        record_ = store_->Read();
    return DrawPuzzleNumber(record_.PlayedNumbers, ChosenGrade(), record_.RecentNumbers,
                            ProgramRandom());
}

void TForm1::ShowDailyPuzzle(const QDate& date) {
    Open({PuzzleKind::Daily, 0, CivilDateOf(date)});
}

void TForm1::DailyPuzzleActionExecute() {
    // Today's in play already: a game under way is not thrown away for the same puzzle.
    const QDate today = Today();
    if (session_.Id() == PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(today)}) {
        Say(QStringLiteral("Today's puzzle is the one in play"));
        return;
    }
    ShowDailyPuzzle(today);
}

void TForm1::ArchiveActionExecute() {
    if (store_)
        record_ = store_->Read();
    ArchiveDialog archive(record_, Today(), this);
    if (archive.exec() != QDialog::Accepted)
        return;
    // That day in play already: its game goes on.
    if (session_.Id() == PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(archive.ChosenDate())}) {
        Say(QStringLiteral("That day's puzzle is the one in play"));
        return;
    }
    ShowDailyPuzzle(archive.ChosenDate());
}

void TForm1::CopyResultActionExecute() {
    if (resultLine_.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(resultLine_);
    SayOfPuzzle(QStringLiteral("Copied: %1").arg(resultLine_));
}

void TForm1::StatisticsActionExecute() {
    if (store_)
        record_ = store_->Read();
    const CivilDate today = CivilDateOf(Today());
    StatisticsDialog dialog(record_, today, this);
    // A solved puzzle of the day in play: its line to copy, and how long until the next.
    if (!resultLine_.isEmpty())
        dialog.ShowDayEnd(resultLine_, localClock_);
    connect(&dialog, &StatisticsDialog::resetRequested, this, [this, &dialog, today] {
        // The figures start again; which games' events the record has taken stays known.
        ChangeRecord([](GameRecord& record) {
            GameRecord fresh;
            fresh.Settled = record.Settled;
            record = fresh;
        });
        dialog.SetRecord(record_, today);
    });
    dialog.exec();
}

void TForm1::StatisticsAfterDaily() {
    // A replay has no line of its own: the day's game closed when it was first solved.
    if (session_.Id().Kind != PuzzleKind::Daily || resultLine_.isEmpty() ||
        !StatisticsAfterDailyAction->isChecked())
        return;
    StatisticsActionExecute();
}

void TForm1::StatisticsAfterDailyActionExecute() {
    if (!settings_)
        return;
    settings_->setValue(QLatin1String(StatisticsAfterDailyKey),
                        StatisticsAfterDailyAction->isChecked());
    settings_->sync();
}

void TForm1::NewDayBegan() {
    // An hour: the player may look up only later, and the news hides nothing meanwhile.
    statusBar()->showMessage(
        QStringLiteral("A new puzzle of the day is ready: Game, Puzzle of the Day (%1)")
            .arg(DailyPuzzleAction->shortcut().toString(QKeySequence::NativeText)),
        60 * 60 * 1000);
}

void TForm1::DateMayHaveChanged() {
    // The date itself decides, not the timer: a timer may fire early, or hours late after the
    // machine slept, and a clock set back is no new day.
    const QDate today = Today();
    if (today > newsDate_) {
        newsDate_ = today;
        NewDayBegan();
    }
    ArmMidnight();
}

void TForm1::ArmMidnight() {
    midnight_->start(static_cast<int>(MillisecondsToMidnight(localClock_())));
}

void TForm1::UpdateClock() {
    session_.RunClock(!paused_ && isActiveWindow() && !isMinimized() &&
                          !QApplication::activeModalWidget(),
                      NowMs());
    const bool counting = session_.ClockRunning();
    if (counting && !tick_->isActive())
        tick_->start();
    else if (!counting)
        tick_->stop();
}

void TForm1::ShowTime() {
    timeLabel_->setText(QString::fromStdString(ElapsedText(session_.ElapsedSeconds(NowMs()))));
}

void TForm1::SetClock(LocalClock clock) {
    localClock_ = std::move(clock);
    newsDate_ = Today();
    ArmMidnight();
}

QDate TForm1::Today() const {
    return localClock_().date();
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
    // Back at the window after a while, perhaps after a sleep over midnight.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && midnight_)
        DateMayHaveChanged();
}

void TForm1::SayOfPuzzle(const QString& text, int timeoutMs) {
    puzzleMessage_ = text;
    statusBar()->showMessage(text, timeoutMs);
}

void TForm1::Say(const QString& text) {
    statusBar()->showMessage(text, 6000);
}

void TForm1::ShowPuzzleInStatus() {
    const PuzzleId& id = session_.Id();
    QString text;
    if (id.Kind == PuzzleKind::Daily)
        text = QStringLiteral("Puzzle of the day, %1")
                   .arg(QString::fromStdString(LongDate(id.Date)));
    else if (id.Kind == PuzzleKind::BuiltIn)
        text = QStringLiteral("Built-in puzzle");
    else
        text = QString::fromStdString(PuzzleNumberName(id.Number));
    const std::optional<Grade> grade =
        id.Kind == PuzzleKind::BuiltIn ? std::nullopt : GradeOf(id.Number);
    if (grade)
        text += QStringLiteral(", ") + QLatin1String(GradeName(*grade));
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
        MakeAction(QStringLiteral("Show Statistics After the Puzzle of the Day"), {},
                   &TForm1::StatisticsAfterDailyActionExecute);
    StatisticsAfterDailyAction->setCheckable(true);
    StatisticsAfterDailyAction->setChecked(true);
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
}

void TForm1::CreateMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    game->addActions({NewPuzzleAction, DailyPuzzleAction, ArchiveAction, ChoosePuzzleAction,
                      BuiltInPuzzleAction});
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
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->addAction(MenuBarAction);
    settings->addAction(StatisticsAfterDailyAction);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(HowToPlayAction);
    help->addSeparator();
    help->addActions({AboutAction, AboutQtAction});
    // The menus and the bars speak in the desktop's own font, not the designed window's.
    const QFont font = QApplication::font(menuBar());
    menuBar()->setFont(font);
    for (QMenu* menu : {game, difficulty, move, settings, help})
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
    // The bar reads as its message; a reader hears each new one as it is shown.
    connect(bar, &QStatusBar::messageChanged, bar, [bar] {
        QAccessibleEvent event(bar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    });
    midnight_ = new QTimer(this);
    midnight_->setObjectName(QStringLiteral("MidnightTimer"));
    midnight_->setSingleShot(true);
    // A coarse timer may be late by a twentieth of its interval: an hour on a long day.
    midnight_->setTimerType(Qt::PreciseTimer);
    connect(midnight_, &QTimer::timeout, this, &TForm1::DateMayHaveChanged);
    newsDate_ = Today();
    ArmMidnight();
    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &TForm1::ShowTime);
    ShowPuzzleInStatus();
    ShowTime();
}

void TForm1::ChoosePuzzleActionExecute() {
    if (const std::optional<int32_t> number = AskPuzzleNumber(this, session_.Id().Number))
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
    // Anything but a grade's key, a hand-edited file's too, is Any.
    const QString kept = settings_->value(QLatin1String(DifficultyKey)).toString();
    ActionOfGrade(GradeOfKey(kept.toStdString()))->setChecked(true);
    StatisticsAfterDailyAction->setChecked(
        settings_->value(QLatin1String(StatisticsAfterDailyKey), true).toBool());
}

std::optional<Grade> TForm1::ChosenGrade() const {
    for (const Grade grade : Grades)
        if (ActionOfGrade(grade)->isChecked())
            return grade;
    return std::nullopt;
}

void TForm1::ChooseGradeForThisRun(std::optional<Grade> grade) {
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
    if (!settings_)
        return;
    const std::optional<Grade> grade = ChosenGrade();
    settings_->setValue(QLatin1String(DifficultyKey),
                        QLatin1String(grade ? GradeKey(*grade) : AnyGradeKey));
    settings_->sync();
}

void TForm1::ShowCaption() {
    const PuzzleId& id = session_.Id();
    setWindowTitle(id.Kind == PuzzleKind::BuiltIn
                       ? designedCaption_
                       : designedCaption_ + QStringLiteral(" - ") +
                             QString::fromStdString(PuzzleNumberName(id.Number)));
}

qint64 MillisecondsToMidnight(const QDateTime& now) {
    // The day's start, not 00:00: where the clocks skip midnight, the day begins at 01:00.
    const QDateTime next = now.date().addDays(1).startOfDay();
    if (!next.isValid())
        return 60 * 60 * 1000;
    return std::clamp<qint64>(now.msecsTo(next), 1, 26 * 60 * 60 * 1000);
}
