// SPDX-License-Identifier: GPL-3.0-or-later
// GameController.cpp: the game in play: its steps and their history, what each step means for
// the player, the clock, the news of a new day and what is kept.
#include "play/GameController.h"

#include "play/LocalDate.h"
#include "puzzle/BoardReading.h"
#include "puzzle/CivilDate.h"
#include "puzzle/Daily.h"
#include "puzzle/Hint.h"
#include "puzzle/Moves.h"
#include "puzzle/Progress.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "storage/SavedGames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QUuid>
#include <algorithm>
#include <memory>

namespace {

// The key the menu bar's visibility is kept under.
const char* const MenuBarKey = "window/menuBarVisible";
// The key of Game > Difficulty's choice: a grade's key ("easy"), or AnyGradeKey.
const char* const DifficultyKey = "game/difficulty";
// The key of Settings > Show Statistics After the Puzzle of the Day.
const char* const StatisticsAfterDailyKey = "game/statisticsAfterDaily";
// The zoom, in percent: the window takes only its steps.
const char* const ZoomKey = "window/zoom";
// Settings > Appearance: a word of the window's own, read back by it.
const char* const AppearanceKey = "window/appearance";
const char* const AnyGradeKey = "any";

} // namespace

// What is kept, on the worker thread: the record and the games in play, written in the order
// they are handed over, each lock, write, sync and rename off the window's thread. What it
// learns goes back to the controller by its event queue.
// Who a keeper tells what its writes learn: its controller, until the controller goes. Shared,
// so that a controller that goes with writes still under way lets go of the keeper without
// touching it: the keeper may be ending on its own thread at that very moment.
struct KeeperLink {
    QMutex mutex;
    GameController* game = nullptr;
    // The latest state of each game handed over that the keeper has not taken yet, the game
    // last in play at the back: a newer state replaces the older, so quick play on a slow disk
    // builds no queue of writes that a later one makes useless.
    std::vector<SavedGames::Latest> waiting;
    // Those the keeper took and is writing now, and every game as it last knew them: what a
    // window that cannot wait for the keeper's answer goes by.
    std::vector<SavedGames::Latest> writing;
    std::vector<std::pair<PuzzleId, std::string>> known;
};

// How many of `owed`, from the first, the record holds already.
static size_t SettledPrefix(const GameRecord& record, const std::vector<GameEvent>& owed) {
    size_t settled = 0;
    while (settled < owed.size() && HasSettled(record, owed[settled]))
        ++settled;
    return settled;
}

class Keeper : public QObject {
  public:
    explicit Keeper(std::shared_ptr<KeeperLink> link) : link_(std::move(link)) {}

    RecordStore::Loaded OpenRecord(const QString& folder) {
        store_ = std::make_unique<RecordStore>(folder);
        connect(store_.get(), &RecordStore::Retried, this, [this](const RecordStore::Written& w) {
            Back(0, w);
        });
        return store_->Load();
    }
    QString OpenGames(const QString& folder) {
        delete games_;
        games_ = new SavedGames(folder, this);
        connect(games_, &SavedGames::trouble, this, [this](const QString& message) {
            Tell([message](GameController& game) { game.Say(message); });
        });
        connect(games_, &SavedGames::overtaken, this, [this](const PuzzleId& id) {
            Tell([id](GameController& game) { game.Overtaken(id); });
        });
        const QString message = games_->Load();
        Publish();
        return message;
    }
    // Events a game kept but the record never took, from a program stopped between the two
    // writes: the record takes each once, by the game's name. The record after them, if any.
    std::optional<GameRecord> SettleKeptGames() {
        if (!store_ || !games_)
            return std::nullopt;
        std::optional<GameRecord> record;
        for (GameSession game : games_->Owing()) {
            const std::vector<GameEvent> owed = game.Owed();
            const RecordStore::Written written = store_->Update([owed](GameRecord& r) {
                for (const GameEvent& event : owed)
                    ApplyEvent(r, event);
            });
            record = written.record;
            if (!written.ok)
                break;
            recordOnDisk_ = written.record;
            game.Settle(owed.size());
            games_->Settled(game);
        }
        Publish();
        return record;
    }
    std::optional<GameSession> Find(const PuzzleId& id) {
        std::optional<GameSession> game = games_ ? games_->Find(id) : std::nullopt;
        Publish();
        return game;
    }
    std::optional<GameSession> LastUnfinished() {
        std::optional<GameSession> game = games_ ? games_->LastUnfinished() : std::nullopt;
        Publish();
        return game;
    }
    std::vector<GameSession> RecentUnfinished(int count) const {
        return games_ ? games_->RecentUnfinished(count) : std::vector<GameSession>();
    }
    GameRecord Read() { return store_ ? store_->Read() : GameRecord(); }
    void TakenUpAs(const PuzzleId& id, const std::string& text) {
        if (games_)
            games_->TakenUpAs(id, text);
    }
    // The games handed over since the last time, each as it stands now, in one write.
    void KeepWaiting() {
        std::vector<SavedGames::Latest> games;
        {
            QMutexLocker lock(&link_->mutex);
            games.swap(link_->waiting);
            link_->writing = games;
        }
        // A state handed over before its window heard that the record took its events owes them
        // no longer: written owing, it would be one more rewrite to settle.
        if (recordOnDisk_)
            for (SavedGames::Latest& game : games)
                game.session.Settle(SettledPrefix(*recordOnDisk_, game.session.Owed()));
        if (games_ && !games.empty())
            games_->Keep(games);
        Publish();
    }
    // The settings, written here rather than on the window's thread: a sync on a slow disk
    // takes seconds.
    void KeepSetting(const QString& file, QSettings::Format format, const QString& key,
                     const QVariant& value) {
        if (!settings_ || settings_->fileName() != file)
            settings_ = std::make_unique<QSettings>(file, format);
        settings_->setValue(key, value);
        settings_->sync();
    }
    void Update(uint64_t change, const RecordStore::Change& apply) {
        if (store_)
            Back(change, store_->Update(apply));
    }
    // Why what the player did still waits unwritten after a write failed, or empty.
    QString Unwritten() const {
        if (store_ && store_->Pending() && !store_->Newer() && !store_->LastFailure().isEmpty())
            return store_->LastFailure();
        if (games_ && games_->Pending() && !games_->LastFailure().isEmpty())
            return games_->LastFailure();
        return QString();
    }
    // One wait for both locks, until `deadline`.
    void Flush(const QDeadlineTimer& deadline) {
        if (games_)
            games_->Flush(int(deadline.remainingTime()));
        if (store_ && store_->Pending())
            Back(0, store_->Flush(int(deadline.remainingTime())));
    }

  private:
    // The kept games whose owed events `record`, as written, now holds owe them no longer: a
    // game the player left while its events waited is settled as the write lands, not at the
    // next start, when the record may no longer remember its name among the last it took.
    void SettleFrom(const GameRecord& record) {
        if (!games_)
            return;
        bool settled = false;
        for (GameSession game : games_->Owing()) {
            const size_t count = SettledPrefix(record, game.Owed());
            if (count == 0)
                continue;
            game.Settle(count);
            games_->Settled(game);
            settled = true;
        }
        if (settled)
            Publish();
    }
    // What the games are now, for the window to go by while this keeper is busy.
    void Publish() {
        std::vector<std::pair<PuzzleId, std::string>> known;
        if (games_)
            known = games_->Texts();
        QMutexLocker lock(&link_->mutex);
        link_->known = std::move(known);
        link_->writing.clear();
    }
    // `change` 0: a retry or a flush, which writes every change handed over so far.
    void Back(uint64_t change, const RecordStore::Written& written) {
        if (written.ok) {
            recordOnDisk_ = written.record;
            SettleFrom(written.record);
        }
        Tell([change, written](GameController& game) {
            game.RecordWritten(change, written.ok, written.record, written.message);
        });
    }
    // Runs `news` on the controller's thread, unless the controller has gone.
    template <class News> void Tell(News news) {
        QMutexLocker lock(&link_->mutex);
        if (GameController* game = link_->game)
            QMetaObject::invokeMethod(game, [game, news] { news(*game); }, Qt::QueuedConnection);
    }

    const std::shared_ptr<KeeperLink> link_;
    std::unique_ptr<RecordStore> store_;
    SavedGames* games_ = nullptr;
    std::unique_ptr<QSettings> settings_;
    // The record as this keeper last wrote it.
    std::optional<GameRecord> recordOnDisk_;
};

namespace {

// Runs `work` on the keeper's thread and waits for its value: reads, which come after every
// write handed over before them.
template <class Work> auto OnWorker(Keeper& keeper, Work work) {
    decltype(work()) value{};
    QMetaObject::invokeMethod(&keeper, [&] { value = work(); }, Qt::BlockingQueuedConnection);
    return value;
}

// Runs `work` on the keeper's thread and waits for its value at most `waitMs`: none past it,
// when the keeper is busy writing. `work` holds what it needs by value, as it may run later.
template <class Work>
auto OnWorkerWithin(Keeper& keeper, int waitMs, Work work) -> std::optional<decltype(work())> {
    using Value = decltype(work());
    struct Answer {
        QMutex mutex;
        std::optional<Value> value;
        QSemaphore done;
    };
    const auto answer = std::make_shared<Answer>();
    QMetaObject::invokeMethod(
        &keeper,
        [answer, work] {
            Value value = work();
            QMutexLocker lock(&answer->mutex);
            answer->value = std::move(value);
            answer->done.release();
        },
        Qt::QueuedConnection);
    if (!answer->done.tryAcquire(1, waitMs))
        return std::nullopt;
    QMutexLocker lock(&answer->mutex);
    return std::move(answer->value);
}

} // namespace

// One step of the history: the game before and after it. The first redo, at the push, finds the
// blocks already moved there by the step itself.
class GameStep : public QUndoCommand {
  public:
    GameStep(GameController& game, const GameState& before, const GameState& after,
             StepKind kind, const QString& text)
        : QUndoCommand(text), game_(game), before_(before), after_(after), kind_(kind) {}

    void undo() override { game_.GoTo(before_, kind_, false); }
    void redo() override { game_.GoTo(after_, kind_, true); }

  private:
    GameController& game_;
    const GameState before_;
    const GameState after_;
    const StepKind kind_;
};

GameController::GameController(QObject* parent) : QObject(parent) {
    monotonic_.start();
    history_ = new QUndoStack(this);
    history_->setObjectName(QStringLiteral("History"));
    connect(history_, &QUndoStack::indexChanged, this, &GameController::TellOutcome);
    midnight_ = new QTimer(this);
    midnight_->setObjectName(QStringLiteral("MidnightTimer"));
    midnight_->setSingleShot(true);
    // A coarse timer may be late by a twentieth of its interval: an hour on a long day.
    midnight_->setTimerType(Qt::PreciseTimer);
    connect(midnight_, &QTimer::timeout, this, &GameController::DateMayHaveChanged);
    newsDate_ = Today();
    ArmMidnight();
    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, [this] { emit timeChanged(TimeText()); });
}

GameController::~GameController() {
    // The history empties itself as it goes, after this controller has ceased to be one.
    history_->disconnect(this);
    EndKeeping(ExitWaitMs);
}

void GameController::EndKeeping(int waitMs) {
    if (!worker_)
        return;
    // One deadline for the writes handed over, another game's locks and the worker's end.
    const QDeadlineTimer deadline(waitMs);
    QMetaObject::invokeMethod(
        keeper_,
        [keeper = keeper_, deadline] {
            keeper->Flush(deadline);
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    bool ended = worker_->wait(deadline);
    if (!ended) {
        // Past the deadline the worker is writing, not waiting for a lock (those waits end with
        // the deadline): what it carries may be a result the player has seen. A slow disk
        // finishes it; only one that stands still is given up, and the player is told.
        ended = worker_->wait(QDeadlineTimer(LastWritesMs));
        if (!ended)
            qWarning("Wendlow: the disk has not finished writing your games and record in %d "
                     "seconds; the game ends without waiting any longer, and the last steps may "
                     "be lost.",
                     LastWritesMs / 1000);
    }
    {
        // From here on the writes learn nothing for this controller.
        QMutexLocker lock(&keeperLink_->mutex);
        keeperLink_->game = nullptr;
    }
    if (ended) {
        delete worker_;
    } else {
        // Still writing: the worker ends on its own after the writes, and tells no one. Should it
        // have ended since the wait, it is deleted now (a deleteLater already posted goes with it).
        connect(worker_, &QThread::finished, worker_, &QObject::deleteLater);
        if (worker_->isFinished())
            delete worker_;
    }
    worker_ = nullptr;
    keeper_ = nullptr;
    // Nothing more is written: a game played on lives as long as the controller.
    keepsGames_ = false;
    keepsRecord_ = false;
    // What the last writes learnt, before the controller goes or is asked.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

Keeper& GameController::Writer() {
    if (!keeper_) {
        worker_ = new QThread;
        worker_->setObjectName(QStringLiteral("Keeper"));
        keeperLink_ = std::make_shared<KeeperLink>();
        keeperLink_->game = this;
        keeper_ = new Keeper(keeperLink_);
        keeper_->moveToThread(worker_);
        connect(worker_, &QThread::finished, keeper_, &QObject::deleteLater);
        worker_->start();
    }
    return *keeper_;
}

void GameController::Begin(const PuzzleId& id) {
    session_ = GameSession(id);
    Name(session_);
}

void GameController::Open(const PuzzleId& id) {
    QueueGameWrite();
    std::optional<GameSession> kept = keepsGames_ ? FindKept(&id) : std::nullopt;
    // Only a day's puzzle reopens finished; another is kept finished only while the record
    // waits for its events.
    if (kept && kept->Finished() && id.Kind != PuzzleKind::Daily)
        kept.reset();
    Play(kept ? std::move(*kept) : GameSession(id));
    if (kept)
        TellContinued();
}

std::vector<GameController::RecentGame> GameController::RecentGames(int count) {
    std::vector<RecentGame> games;
    if (!keepsGames_)
        return games;
    // One more, for the game in play, which is no game to come back to.
    Keeper* keeper = &Writer();
    const int wanted = count + 1;
    std::vector<GameSession> kept;
    if (auto answer = OnWorkerWithin(*keeper, ReadWaitMs, [keeper, wanted] {
            return keeper->RecentUnfinished(wanted);
        })) {
        kept = std::move(*answer);
    } else {
        for (KnownGame& game : KnownGames())
            if (!game.session.Finished() && int(kept.size()) < wanted)
                kept.push_back(std::move(game.session));
    }
    for (const GameSession& game : kept) {
        if (game.Id() == session_.Id() || int(games.size()) == count)
            continue;
        int placed = 0;
        for (const BlockPlace& block : game.State().Blocks)
            placed += block.Space != NoSpace;
        games.push_back({game.Id(), QStringLiteral("%1 - %2, %3 of %4 blocks placed")
                                        .arg(PuzzleTextOf(game.Id()),
                                             QString::fromStdString(
                                                 ElapsedText(game.ElapsedSeconds(0))))
                                        .arg(placed)
                                        .arg(BlockCount)});
    }
    return games;
}

bool GameController::ContinueLastGame() {
    std::optional<GameSession> last = keepsGames_ ? FindKept(nullptr) : std::nullopt;
    if (!last)
        return false;
    Play(std::move(*last));
    TellContinued();
    return true;
}

void GameController::Overtaken(const PuzzleId& id) {
    // Only the game in play matters: one left behind stays as the other window kept it.
    if (!keepsGames_ || id != session_.Id())
        return;
    GoOnFrom(FindKept(&id));
}

void GameController::GoOnFrom(std::optional<GameSession> newer) {
    const PuzzleId id = session_.Id();
    if (newer && newer->Name() == session_.Name() && newer->State() == session_.State() &&
        newer->Finished() == session_.Finished())
        return;
    // A result is never given up for a game still in play: this window's ending is written over
    // the other's unfinished copy, which that window then takes up in turn.
    if (session_.Finished() && (!newer || !newer->Finished())) {
        QueueGameWrite();
        return;
    }
    emit stepping();
    const QString puzzle = PuzzleInSentence();
    // Only a day's puzzle is kept finished; another that the other window finished is gone.
    if (!newer || (newer->Finished() && id.Kind != PuzzleKind::Daily)) {
        Play(GameSession(id));
        Say(QStringLiteral("Another window finished your game of %1, or keeps it no longer; it "
                           "starts afresh here")
                .arg(puzzle));
        return;
    }
    Play(std::move(*newer));
    if (session_.Finished()) {
        SayHowItEnded(session_.Ending() != Outcome::FinishedByHint,
                      QStringLiteral("Another window finished your game of %1:").arg(puzzle));
        ShowResultLine();
        return;
    }
    emit said(QStringLiteral("Another window went on with your game of %1: continuing from there, "
                             "at %2")
                  .arg(puzzle, TimeText()),
              20000);
}

std::optional<GameSession> GameController::FindKept(const PuzzleId* id) {
    const std::optional<PuzzleId> asked = id ? std::optional<PuzzleId>(*id) : std::nullopt;
    Keeper* keeper = &Writer();
    if (auto answer = OnWorkerWithin(*keeper, ReadWaitMs, [keeper, asked] {
            return asked ? keeper->Find(*asked) : keeper->LastUnfinished();
        }))
        return std::move(*answer);
    for (KnownGame& game : KnownGames()) {
        if (asked ? game.session.Id() != *asked : game.session.Finished())
            continue;
        if (!game.published.empty())
            // What this window took up, for the keeper to tell another window's later change
            // by: the read left waiting behind the write would know the file as it is by then.
            QMetaObject::invokeMethod(
                keeper,
                [keeper, of = game.session.Id(), text = std::move(game.published)] {
                    keeper->TakenUpAs(of, text);
                },
                Qt::QueuedConnection);
        return std::move(game.session);
    }
    return std::nullopt;
}

std::vector<GameController::KnownGame> GameController::KnownGames() const {
    // The keeper is busy on a slow disk: the games as it last knew them, with those handed over
    // since on top, newest first, are what the disk will hold.
    std::vector<SavedGames::Latest> newer;
    std::vector<std::pair<PuzzleId, std::string>> known;
    {
        QMutexLocker lock(&keeperLink_->mutex);
        newer = keeperLink_->writing;
        newer.insert(newer.end(), keeperLink_->waiting.begin(), keeperLink_->waiting.end());
        known = keeperLink_->known;
    }
    std::vector<KnownGame> games;
    const auto take = [&](const PuzzleId& of, const std::string& text, bool published) {
        if (std::any_of(games.begin(), games.end(),
                        [&of](const KnownGame& game) { return game.session.Id() == of; }))
            return;
        SessionParse game = ParseSession(text);
        if (game.status == SessionParse::Ok)
            games.push_back({std::move(*game.session), published ? text : std::string()});
    };
    // A state with no move replaces nothing kept of its puzzle.
    for (auto it = newer.rbegin(); it != newer.rend(); ++it)
        if (it->session.Begun())
            take(it->session.Id(), it->session.Serialize(it->nowMs), false);
    for (auto it = known.rbegin(); it != known.rend(); ++it)
        take(it->first, it->second, true);
    return games;
}

void GameController::Name(GameSession& session) {
    // Unique among every player's games: a record merged from two windows never confuses two.
    if (session.Name().empty())
        session.SetName(QUuid::createUuid().toString(QUuid::Id128).toStdString());
}

void GameController::Play(GameSession session) {
    session_ = std::move(session);
    lookedUp_ = true;
    Name(session_);
    ShowResultLine();
    // A new game: nothing to take back, no time, the letters showing.
    history_->clear();
    pending_ = Arrival();
    stepReading_.clear();
    emit opened();
    SetPaused(false);
    UpdateClock();
    emit timeChanged(TimeText());
    // A game continued is the latest in play.
    QueueGameWrite();
}

void GameController::TellContinued() {
    if (!session_.Finished()) {
        // Longer than a passing message: the player may look up only once the window is there.
        SayOfPuzzle(
            QStringLiteral("Continuing your game of %1, at %2").arg(PuzzleInSentence(), TimeText()),
            20000);
        return;
    }
    // How it ended is the game's own, whatever the record says of its day.
    SayHowItEnded(session_.Ending() != Outcome::FinishedByHint);
    ShowResultLine();
}

void GameController::SayHowItEnded(bool solved, const QString& first) {
    const QString ended = solved ? QStringLiteral("Solved in %1.").arg(TimeText())
                                 : QStringLiteral("Finished by a hint.");
    SayOfPuzzle(first.isEmpty() ? ended : first + QLatin1Char(' ') + ended);
}

void GameController::ShowResultLine() {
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
    emit resultLineChanged(resultLine_);
}

void GameController::QueueGameWrite() {
    if (!keepsGames_)
        return;
    Keeper& keeper = Writer();
    bool taken = false;
    {
        QMutexLocker lock(&keeperLink_->mutex);
        std::vector<SavedGames::Latest>& waiting = keeperLink_->waiting;
        // One handed over and not yet taken: the keeper's turn for it is still to come, before
        // anything handed over after this.
        taken = !waiting.empty();
        const PuzzleId id = session_.Id();
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&id](const SavedGames::Latest& game) {
                                         return game.session.Id() == id;
                                     }),
                      waiting.end());
        waiting.push_back({session_, NowMs()});
    }
    if (!taken)
        QMetaObject::invokeMethod(
            &keeper, [keeper = &keeper] { keeper->KeepWaiting(); }, Qt::QueuedConnection);
}

void GameController::OpenGamesIn(const QString& folder) {
    keepsGames_ = true;
    const QString message = OnWorker(Writer(), [&] { return keeper_->OpenGames(folder); });
    // Told once: the file set aside is not found again.
    if (!message.isEmpty())
        emit said(message, 20000);
    SettleKeptGames();
}

void GameController::Close() {
    // The last word on the game in play, its clock included; another game writing gets a
    // moment to finish, and failing that the game stands as its last step left it.
    UpdateClock();
    QueueGameWrite();
}

QString GameController::UnwrittenResults() {
    if (!keeper_ || sessionEnding_)
        return QString();
    FlushKept(ExitWaitMs);
    Keeper* keeper = keeper_;
    // A keeper still busy is writing, not failing: the end waits for it.
    return OnWorkerWithin(*keeper, ReadWaitMs, [keeper] { return keeper->Unwritten(); })
        .value_or(QString());
}

void GameController::WaitForWrites() {
    if (!keeper_)
        return;
    QMetaObject::invokeMethod(keeper_, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void GameController::FlushKept(int waitMs) {
    if (!keeper_)
        return;
    // One deadline for the worker to reach the flush and for both locks: a worker held up
    // elsewhere holds this thread no longer than that.
    const QDeadlineTimer deadline(waitMs);
    const auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        keeper_,
        [keeper = keeper_, deadline, done] {
            keeper->Flush(deadline);
            done->release();
        },
        Qt::QueuedConnection);
    done->tryAcquire(1, int(std::max<qint64>(deadline.remainingTime(), 0)));
    // What the writes learnt, before anyone asks.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void GameController::JoinAnotherWindowsGame() {
    // Two windows opened the puzzle fresh and the other moved first: this one goes on from that
    // game before its own first write, so the file keeps one game of the puzzle and the record
    // counts one.
    if (!keepsGames_ || session_.Begun())
        return;
    const PuzzleId id = session_.Id();
    std::optional<GameSession> other = FindKept(&id);
    if (!other || !other->Begun() || other->Finished() || other->Name() == session_.Name())
        return;
    const QString puzzle = PuzzleText();
    Play(std::move(*other));
    emit said(QStringLiteral("Another window began your game of %1: continuing from there, at %2")
                  .arg(puzzle, TimeText()),
              20000);
}

void GameController::Drop(int block, int32_t space) {
    JoinAnotherWindowsGame();
    // The congratulations follow the change of the game's state, whatever made it.
    Commit(session_.Drop(block, space));
}

void GameController::SendHome(int block) {
    Commit(session_.SendHome(block));
}

void GameController::Hint() {
    JoinAnotherWindowsGame();
    const GameSession::HintTaken taken = session_.Hint(ProgramRandom());
    if (taken.Outcome == HintOutcome::AlreadySolved) {
        // Asked for all the same: the count goes on, the board and its history stay.
        emit moved();
        QueueGameWrite();
        emit noMoreHints(QString::fromLatin1(NoMoreHintsText));
        return;
    }
    Commit(taken.Step);
}

void GameController::StartOver() {
    const std::optional<PlannedStep> step = session_.StartOver();
    // Nothing to send home: the template is as empty as Start over leaves it.
    if (!step)
        Say(QString::fromLatin1(StartOverReading));
    Commit(step);
}

void GameController::Commit(const std::optional<PlannedStep>& step) {
    if (!step)
        return;
    QString text;
    if (step->Kind == StepKind::StartOver) {
        text = QStringLiteral("Start Over");
    } else {
        static const char* const verbs[] = {"Drop %1", "Send %1 Home", "Hint %1"};
        const TBlockLetters& letters = session_.CurrentPuzzle().BlockLetters[step->Moved];
        text = QString::fromLatin1(verbs[static_cast<int>(step->Kind)])
                   .arg(QString::fromLatin1(letters, 1) + QLatin1Char(' ') +
                        QString::fromLatin1(letters + 1, 1));
    }
    history_->push(new GameStep(*this, session_.State(), step->After, step->Kind, text));
}

void GameController::GoTo(const GameState& state, StepKind kind, bool forwards) {
    // Undo and redo come through actions too: a running drag ends first.
    emit stepping();
    const GameState before = session_.State();
    const bool replay = kind == StepKind::StartOver && forwards && session_.Finished();
    Arrival arrival = session_.GoTo(state, kind, forwards, CivilDateOf(Today()), NowMs());
    stepReading_ = QString::fromStdString(StepReading(
        session_.CurrentPuzzle(), before, session_.State(), kind == StepKind::StartOver && forwards));
    if (replay && session_.Replaying())
        stepReading_ += QStringLiteral(" Played again: the first result stands, and the replay is "
                                       "not counted.");
    if (arrival.Told != Outcome::None)
        pending_.Told = arrival.Told;
    pending_.Finished = pending_.Finished || arrival.Finished;
    for (const GameEvent& event : arrival.Events)
        pending_.Events.push_back(event);
    UpdateClock();
    SetPaused(false);
    emit moved();
}

void GameController::TellOutcome() {
    const Arrival arrival = std::exchange(pending_, Arrival());
    const QString lines = std::exchange(stepReading_, QString());
    for (const GameEvent& event : arrival.Events)
        if (event.What == GameEvent::Solved && event.Puzzle.Kind == PuzzleKind::Daily) {
            // The streak this solve makes is part of the day's shared line for good.
            GameRecord with = record_;
            for (const GameEvent& given : arrival.Events)
                ApplyEvent(with, given);
            session_.SetStreakAtSolve(CurrentStreak(with, CivilDateOf(Today())));
        }
    // Kept before anything is said: a box held open is no time to lose the move. The game goes
    // first with the events it owes, the record after it: a stop between the two leaves the
    // events with the game, and the record, which knows each game's events by its name, takes
    // them at the next start, once.
    QueueGameWrite();
    emit timeChanged(TimeText());
    // Said first, so that a record that cannot be kept has the last word.
    // A redo onto the finished board again says what the step itself said.
    if (arrival.Finished || arrival.Told != Outcome::None) {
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
        emit congratulate(QString::fromStdString(SolvedText(session_.State().HintCount)));
        // Once a game: only its first finish, not a redo onto the solved board again; a replay
        // has no line of its own.
        if (arrival.Finished && session_.Id().Kind == PuzzleKind::Daily &&
            !resultLine_.isEmpty() && statisticsAfterDaily_)
            emit dayClosed();
    }
}

void GameController::ChangeRecord(const std::function<void(GameRecord&)>& change) {
    // The figures shown count the change at once; the write follows on the worker.
    change(record_);
    if (!keepsRecord_) {
        if (Settle(record_))
            QueueGameWrite();
        return;
    }
    const uint64_t number = ++recordChange_;
    QMetaObject::invokeMethod(
        &Writer(), [keeper = keeper_, number, change] { keeper->Update(number, change); },
        Qt::QueuedConnection);
}

void GameController::RecordWritten(uint64_t change, bool ok, const GameRecord& record,
                                   const QString& message) {
    // A change that cannot be written now waits on the worker, and the figures include it; a
    // write older than the last change handed over has no figures to show.
    if (change == 0 || change == recordChange_)
        record_ = record;
    // The keeper settled the kept copy as the write landed: a rewrite from here, a moment later,
    // would read to a window that took the game up meanwhile as a step of this one's, and that
    // window would give up its own.
    if (ok)
        Settle(record);
    if (!message.isEmpty())
        Say(message);
}

bool GameController::Settle(const GameRecord& written) {
    // The events of the game in play that the record now holds need not wait with it.
    const size_t settled = SettledPrefix(written, session_.Owed());
    session_.Settle(settled);
    return settled > 0;
}

void GameController::SettleKeptGames() {
    if (!keepsRecord_ || !keepsGames_)
        return;
    if (const std::optional<GameRecord> record =
            OnWorker(Writer(), [this] { return keeper_->SettleKeptGames(); }))
        record_ = *record;
}

void GameController::OpenRecordIn(const QString& folder) {
    keepsRecord_ = true;
    const RecordStore::Loaded loaded =
        OnWorker(Writer(), [&] { return keeper_->OpenRecord(folder); });
    record_ = loaded.record;
    // Told once: the record set aside is not found again.
    if (!loaded.message.isEmpty())
        emit said(loaded.message, 20000);
    SettleKeptGames();
}

const GameRecord& GameController::ReadRecord() {
    // Past the bound the keeper is busy writing, and what this window knows stands: every
    // change it made is counted in it already.
    if (keepsRecord_) {
        Keeper* keeper = &Writer();
        if (auto read = OnWorkerWithin(*keeper, ReadWaitMs, [keeper] { return keeper->Read(); }))
            record_ = std::move(*read);
    }
    return record_;
}

void GameController::ResetRecord() {
    ChangeRecord([](GameRecord& record) {
        GameRecord fresh;
        fresh.Settled = record.Settled;
        record = fresh;
    });
}

int32_t GameController::DrawNewPuzzleNumber() {
    // Read afresh: another window of the game may have played some since.
    ReadRecord();
    // The puzzle on the board is the last one, played or skipped: the next takes another shape
    // while one remains.
    std::vector<int32_t> recent = record_.RecentNumbers;
    const PuzzleId& id = session_.Id();
    const int32_t shown = id.Kind == PuzzleKind::Daily ? DailyPuzzleNumber(id.Date)
                          : id.Kind == PuzzleKind::Numbered ? id.Number
                                                            : 0;
    if (recent.empty() || recent.back() != shown)
        recent.push_back(shown);
    return DrawPuzzleNumber(record_.PlayedNumbers, grade_, recent, ProgramRandom());
}

void GameController::OpenSettings(std::unique_ptr<QSettings> settings) {
    // Read once, here; written on the keeper's thread from now on.
    menuBarVisible_ = settings->value(QLatin1String(MenuBarKey), true).toBool();
    // Anything but a grade's key, a hand-edited file's too, is Any.
    const QString kept = settings->value(QLatin1String(DifficultyKey)).toString();
    grade_ = GradeOfKey(kept.toStdString());
    statisticsAfterDaily_ = settings->value(QLatin1String(StatisticsAfterDailyKey), true).toBool();
    bool ok = false;
    const int percent = settings->value(QLatin1String(ZoomKey)).toInt(&ok);
    zoomPercent_ = ok ? std::optional<int>(percent) : std::nullopt;
    appearance_ = settings->value(QLatin1String(AppearanceKey)).toString();
    settingsFile_ = settings->fileName();
    settingsFormat_ = settings->format();
    keepsSettings_ = true;
    emit settingsRead();
}

void GameController::SaveSetting(const char* key, const QVariant& value) {
    if (!keepsSettings_)
        return;
    // Kept now, not at the settings' own flush, which a game ended by a signal never reached.
    Keeper* keeper = &Writer();
    QMetaObject::invokeMethod(
        keeper,
        [keeper, file = settingsFile_, format = settingsFormat_,
         key = QString::fromLatin1(key), value] { keeper->KeepSetting(file, format, key, value); },
        Qt::QueuedConnection);
}

void GameController::SaveStatisticsAfterDaily(bool on) {
    statisticsAfterDaily_ = on;
    SaveSetting(StatisticsAfterDailyKey, on);
}

void GameController::SaveZoomPercent(int percent) {
    if (!keepsSettings_)
        return;
    zoomPercent_ = percent;
    SaveSetting(ZoomKey, percent);
}

void GameController::SaveAppearance(const QString& key) {
    if (!keepsSettings_)
        return;
    appearance_ = key;
    SaveSetting(AppearanceKey, key);
}

void GameController::SaveMenuBarVisible(bool visible) {
    menuBarVisible_ = visible;
    SaveSetting(MenuBarKey, visible);
}

void GameController::ChooseGrade(std::optional<Grade> grade) {
    grade_ = grade;
    SaveSetting(DifficultyKey, QLatin1String(grade ? GradeKey(*grade) : AnyGradeKey));
}

void GameController::SetClock(LocalClock clock) {
    localClock_ = std::move(clock);
    newsDate_ = Today();
    ArmMidnight();
}

QDate GameController::Today() const {
    return localClock_().date();
}

void GameController::DateMayHaveChanged() {
    // The date itself decides, not the timer: a timer may fire early, or hours late after the
    // machine slept, and a clock set back is no new day.
    const QDate today = Today();
    if (today > newsDate_) {
        newsDate_ = today;
        emit newDayBegan();
    }
    ArmMidnight();
}

void GameController::ArmMidnight() {
    midnight_->start(static_cast<int>(MillisecondsToMidnight(localClock_())));
}

void GameController::SetActivity(const WindowActivity& activity) {
    const bool back = activity.Active && !activity_.Active;
    activity_ = activity;
    // Back at this window, before the player acts: another window may have gone on with the
    // game in play meanwhile, and a step on the board as it was here would be given up.
    if (back)
        TakeUpNewer();
    UpdateClock();
}

void GameController::TakeUpNewer() {
    // A puzzle this window has not looked for among the kept games yet (the one it was made
    // with, before the program continues a game or opens another) is not one it went on with.
    if (!keepsGames_ || (!lookedUp_ && !session_.Begun()))
        return;
    std::optional<GameSession> kept = FindKept(&session_.Id());
    // Opening a puzzle leaves a finished game that is not a day's behind, and so does this.
    if (kept && !(kept->Finished() && session_.Id().Kind != PuzzleKind::Daily))
        GoOnFrom(std::move(kept));
}

void GameController::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    UpdateClock();
    emit pausedChanged(paused);
}

void GameController::PlayerActed() {
    session_.PlayerActed();
    UpdateClock();
}

void GameController::UpdateClock() {
    session_.RunClock(!paused_ && activity_.Active && !activity_.Minimised &&
                          !activity_.DialogOpen,
                      NowMs());
    const bool counting = session_.ClockRunning();
    if (counting && !tick_->isActive())
        tick_->start();
    else if (!counting)
        tick_->stop();
}

QString GameController::TimeText() const {
    return QString::fromStdString(ElapsedText(session_.ElapsedSeconds(NowMs())));
}

QString GameController::PuzzleText() const {
    return PuzzleTextOf(session_.Id());
}

QString GameController::PuzzleTextOf(const PuzzleId& id) {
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
    return text;
}

QString GameController::PuzzleInSentence() const {
    // A number's name is a name; the others are common nouns within a sentence.
    QString text = PuzzleText();
    if (session_.Id().Kind != PuzzleKind::Numbered)
        text = QStringLiteral("the ") + text.left(1).toLower() + text.mid(1);
    return text;
}

qint64 MillisecondsToMidnight(const QDateTime& now) {
    // The day's start, not 00:00: where the clocks skip midnight, the day begins at 01:00.
    const QDateTime next = now.date().addDays(1).startOfDay();
    if (!next.isValid())
        return 60 * 60 * 1000;
    return std::clamp<qint64>(now.msecsTo(next), 1, 26 * 60 * 60 * 1000);
}
