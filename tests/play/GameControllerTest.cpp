// SPDX-License-Identifier: GPL-3.0-or-later
// GameControllerTest.cpp: the game in play with no window at all: its steps and their history,
// the clock and the window's activity, the news of a new day, New Puzzle's draw, and the order
// in which a finished game and the record are kept, on a store that waits or refuses.
#include "play/GameController.h"
#include "play/LocalDate.h"
#include "puzzle/Daily.h"
#include "puzzle/Difficulty.h"
#include "storage/KeptFile.h"
#include "puzzle/Generator.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "PuzzleFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <atomic>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

const QDateTime ChristmasNoon(QDate(2026, 12, 25), QTime(12, 0));

} // namespace

class GameControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<GameController> game_;
    QDateTime now_ = ChristmasNoon;

    void Make(const PuzzleId& id = {}) {
        game_ = std::make_unique<GameController>();
        game_->SetClock([this] { return now_; });
        game_->Begin(id);
    }
    void Keep() {
        game_->OpenRecordIn(folder_->path());
        game_->OpenGamesIn(folder_->path());
    }
    // A second window in the same home, on the built-in puzzle until it opens another.
    void OpenBeside(GameController& other) {
        other.SetClock([this] { return now_; });
        other.Begin({});
        other.OpenRecordIn(folder_->path());
        other.OpenGamesIn(folder_->path());
    }
    int Correct(int block) const { return game_->Session().CurrentPuzzle().Solution[block]; }
    void DropOn(int block, int space) {
        game_->Drop(block, space);
    }
    void Solve() {
        for (int j = 0; j < BlockCount; ++j)
            DropOn(j, Correct(j));
    }
    GameRecord OnDisk() const { return RecordStore(folder_->path()).Load().record; }
    QByteArray GamesOnDisk() const {
        QFile file(QDir(folder_->path()).filePath(QStringLiteral("games.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        now_ = ChristmasNoon;
    }
    void cleanup() {
        game_.reset();
        KeptFile::SetDiskSeam(nullptr);
    }

    // Each step is one entry of the history, named for the block it moved; undo and redo move
    // the session back and forth and tell the blocks to follow.
    void stepsAreTheHistoryAndUndoTakesThemBack() {
        Make();
        QSignalSpy moved(game_.get(), &GameController::moved);
        const int wrong = (Correct(0) + 1) % HorizontalBlockCount;
        DropOn(0, wrong);
        DropOn(4, Correct(4));
        QUndoStack* history = game_->History();
        QCOMPARE(history->count(), 2);
        const TBlockLetters& first = game_->Session().CurrentPuzzle().BlockLetters[0];
        QCOMPARE(history->text(0), QStringLiteral("Drop %1 %2").arg(QLatin1Char(first[0])).arg(
                                       QLatin1Char(first[1])));
        QCOMPARE(game_->Session().State().Blocks[0].Space, wrong);
        const int movedBefore = moved.count();
        history->undo();
        QCOMPARE(game_->Session().State().Blocks[4].Space, NoSpace);
        QCOMPARE(moved.count(), movedBefore + 1);
        history->undo();
        QCOMPARE(game_->Session().State().Blocks[0].Space, NoSpace);
        history->redo();
        QCOMPARE(game_->Session().State().Blocks[0].Space, wrong);
        // A drop the rules refuse, a lying block on a standing space, is no step.
        game_->Drop(1, HorizontalBlockCount);
        QCOMPARE(history->count(), 2);
        game_->SendHome(0);
        QCOMPARE(game_->Session().State().Blocks[0].Space, NoSpace);
        QCOMPARE(history->text(history->index() - 1).left(5), QStringLiteral("Send "));
    }

    // The solve congratulates and is counted once; taking the last drop back and giving it again
    // counts nothing a second time.
    void aSolveIsToldAndCountedOnce() {
        Make({PuzzleKind::Numbered, 42, {}});
        QSignalSpy told(game_.get(), &GameController::congratulate);
        Solve();
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), QString::fromStdString(SolvedText(0)));
        QCOMPARE(game_->Record().Played, 1);
        QCOMPARE(game_->Record().Solved, 1);
        game_->History()->undo();
        QVERIFY(!game_->Session().Solved());
        game_->History()->redo();
        QVERIFY(game_->Session().Solved());
        QCOMPARE(game_->Record().Played, 1);
        QCOMPARE(game_->Record().Solved, 1);
    }

    // The block that fills the board decides: the player's drop solves the game (with hints,
    // "we"), with the box, its time, and the record counting it once; a block a hint placed
    // finishes it by hints, with no box and no solve. A redo gives what the step gave.
    void theLastBlockDecidesHowTheGameEnds_data() {
        using Steps = std::function<void(GameControllerTest*)>;
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("hints");  // in the box's pronoun
        QTest::addColumn<bool>("solved"); // the game's ending, and the record's count
        const auto hint = [](GameControllerTest* t) { t->game_->Hint(); };
        const auto undo = [](GameControllerTest* t) { t->game_->History()->undo(); };
        const auto last = [](GameControllerTest* t) { t->DropOn(7, t->Correct(7)); };
        QTest::newRow("a hint's last block taken back and dropped")
            << Steps([=](GameControllerTest* t) { hint(t); undo(t); last(t); }) << 1 << 1 << true;
        QTest::newRow("a hint's last block sent home and dropped back")
            << Steps([=](GameControllerTest* t) { hint(t); t->game_->SendHome(7); last(t); })
            << 1 << 1 << true;
        QTest::newRow("a hint's last block sent home and brought back by undo")
            << Steps([=](GameControllerTest* t) { hint(t); t->game_->SendHome(7); undo(t); })
            << 0 << 0 << false;
        QTest::newRow("a hint's last block taken back and hinted again")
            << Steps([=](GameControllerTest* t) { hint(t); undo(t); hint(t); }) << 0 << 0 << false;
        QTest::newRow("the solving drop taken back and made again")
            << Steps([=](GameControllerTest* t) {
                   last(t);
                   undo(t);
                   t->game_->History()->redo();
               })
            << 2 << 0 << true;
    }
    void theLastBlockDecidesHowTheGameEnds() {
        QFETCH(std::function<void(GameControllerTest*)>, steps);
        QFETCH(int, boxes);
        QFETCH(int, hints);
        QFETCH(bool, solved);
        Make({PuzzleKind::Numbered, 42, {}});
        Keep();
        game_->SetActivity({true, false, false});
        for (int j = 0; j < BlockCount - 1; ++j)
            DropOn(j, Correct(j));
        QSignalSpy told(game_.get(), &GameController::congratulate);
        QSignalSpy said(game_.get(), &GameController::saidOfPuzzle);
        steps(this);
        QVERIFY(game_->Session().Solved());
        QCOMPARE(told.count(), boxes);
        for (const QList<QVariant>& box : told)
            QCOMPARE(box.at(0).toString(), QString::fromStdString(SolvedText(hints)));
        QCOMPARE(game_->Session().Ending(), solved ? Outcome::Solved : Outcome::FinishedByHint);
        // Each box comes with its time in the status bar.
        int times = 0;
        for (const QList<QVariant>& line : said)
            times += line.at(0).toString().contains(QLatin1String("Solved in ")) ? 1 : 0;
        QCOMPARE(times, boxes);
        game_->WaitForWrites();
        for (const GameRecord& record : {game_->Record(), OnDisk()}) {
            QCOMPARE(record.Played, 1);
            QCOMPARE(record.Solved, solved ? 1 : 0);
            QCOMPARE(record.SolveSeconds.size(), size_t(solved ? 1 : 0));
        }
    }

    // Start over on a finished game says the replay is not counted; on a game in play it says
    // only what it did.
    void startOverSaysWhetherItIsAReplay_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("finished");
        QTest::newRow("a solved puzzle of the day") << true << true;
        QTest::newRow("a solved numbered puzzle") << false << true;
        QTest::newRow("a day's puzzle in play") << true << false;
    }
    void startOverSaysWhetherItIsAReplay() {
        QFETCH(bool, daily);
        QFETCH(bool, finished);
        Make(daily ? PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(now_.date())}
                   : PuzzleId{PuzzleKind::Numbered, 42, {}});
        if (finished)
            Solve();
        else
            DropOn(0, Correct(0));
        QSignalSpy said(game_.get(), &GameController::saidOfPuzzle);
        game_->StartOver();
        QCOMPARE(said.count(), 1);
        const QString text = said.at(0).at(0).toString();
        QVERIFY2(text.startsWith(QLatin1String("Start over: ")), qPrintable(text));
        QCOMPARE(text.contains(QLatin1String("the replay is not counted")), finished);
        QCOMPARE(game_->Session().Replaying(), finished);
    }

    // A finish by hints taken back plays on: the clock counts again, the game is not over.
    void aFinishByHintsTakenBackPlaysOn() {
        Make({PuzzleKind::Numbered, 42, {}});
        game_->SetActivity({true, false, false});
        for (int j = 0; j < BlockCount - 1; ++j)
            DropOn(j, Correct(j));
        game_->Hint();
        QCOMPARE(game_->Session().Ending(), Outcome::FinishedByHint);
        QVERIFY(!game_->Session().ClockRunning());
        game_->History()->undo();
        QVERIFY(!game_->Session().Finished());
        QVERIFY(game_->Session().ClockRunning());
    }

    // The clock counts only while the window is active, shown, without a dialog, and the game
    // is begun and not paused.
    void theClockFollowsTheWindowsActivity_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("counts");
        QTest::newRow("at play") << true << false << false << false << true;
        QTest::newRow("inactive") << false << false << false << false << false;
        QTest::newRow("minimised") << true << true << false << false << false;
        QTest::newRow("behind a dialog") << true << false << true << false << false;
        QTest::newRow("paused") << true << false << false << true << false;
    }
    void theClockFollowsTheWindowsActivity() {
        QFETCH(bool, active);
        QFETCH(bool, minimised);
        QFETCH(bool, dialog);
        QFETCH(bool, paused);
        QFETCH(bool, counts);
        Make();
        game_->SetActivity({true, false, false});
        // Not begun: no time yet, whatever the window does.
        QVERIFY(!game_->Session().ClockRunning());
        DropOn(0, Correct(0));
        QVERIFY(game_->Session().ClockRunning());
        QSignalSpy pausedChanged(game_.get(), &GameController::pausedChanged);
        game_->SetActivity({active, minimised, dialog});
        game_->SetPaused(paused);
        QCOMPARE(game_->Session().ClockRunning(), counts);
        QCOMPARE(pausedChanged.count(), paused ? 1 : 0);
        // A step plays on: the pause ends, and the clock counts again where the window lets it.
        DropOn(1, Correct(1));
        QVERIFY(!game_->Paused());
        QCOMPARE(game_->Session().ClockRunning(), active && !minimised && !dialog);
    }

    // The midnight timer is set for the day's start by the given clock; the news comes once
    // the date is later, never for a clock set back.
    void theNewsOfANewDayFollowsTheDate() {
        now_ = QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59, 500));
        Make();
        auto* midnight = game_->findChild<QTimer*>(QStringLiteral("MidnightTimer"));
        QVERIFY(midnight);
        QVERIFY(midnight->isActive());
        QCOMPARE(midnight->interval(), 500);
        QSignalSpy news(game_.get(), &GameController::newDayBegan);
        game_->DateMayHaveChanged();
        QCOMPARE(news.count(), 0);
        now_ = QDateTime(QDate(2026, 12, 26), QTime(0, 0, 1));
        game_->DateMayHaveChanged();
        QCOMPARE(news.count(), 1);
        game_->DateMayHaveChanged();
        QCOMPARE(news.count(), 1);
        now_ = QDateTime(QDate(2026, 12, 24), QTime(9, 0));
        game_->DateMayHaveChanged();
        QCOMPARE(news.count(), 1);
        QCOMPARE(game_->Today(), QDate(2026, 12, 24));
    }

    // New Puzzle draws among the chosen grade, and never a number played while others remain:
    // the record on disk is read afresh, as another window may have played since.
    void theNextPuzzleIsOfTheGradeAndNotPlayed() {
        Make();
        Keep();
        // Every number up to the count of games the record allows, in one run: a third of the
        // grade's numbers lie there, and a draw that passed none by would fall there as often.
        const int32_t last = int32_t(MostGames);
        QVERIFY(RecordStore(folder_->path()).Update([&](GameRecord& record) {
            record.PlayedNumbers.InsertRun(1, last);
            record.Played = MostGames;
        }).ok);
        game_->ChooseGradeForThisRun(Grade::Easy);
        for (int i = 0; i < 20; ++i) {
            const int32_t number = game_->DrawNewPuzzleNumber();
            QVERIFY2(number > last && GradeOf(number) == Grade::Easy,
                     qPrintable(QString::number(number)));
        }
    }

    // New Puzzle pressed again and again with no move made: each puzzle is on another template
    // than the one on the board, the built-in puzzle's and a day's too, of the grade chosen.
    void skippedPuzzlesNeverRepeatTheShape_data() {
        QTest::addColumn<int>("grade"); // -1: Any
        QTest::addColumn<int>("first"); // 0: the built-in puzzle, -1: today's puzzle of the day
        QTest::newRow("any grade, from the built-in puzzle") << -1 << 0;
        QTest::newRow("Easy, from a numbered puzzle") << int(Grade::Easy) << 38962;
        QTest::newRow("Hard, from the day's puzzle") << int(Grade::Hard) << -1;
    }
    void skippedPuzzlesNeverRepeatTheShape() {
        QFETCH(int, grade);
        QFETCH(int, first);
        const PuzzleId start = first == 0   ? PuzzleId{}
                               : first > 0 ? PuzzleId{PuzzleKind::Numbered, first, {}}
                                           : PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(now_.date())};
        Make(start);
        if (grade >= 0)
            game_->ChooseGradeForThisRun(Grade(grade));
        ProgramRandom().Seed(38);
        for (int press = 0; press < 30; ++press) {
            const TemplateTable shown = game_->Session().CurrentPuzzle().Template;
            const int32_t number = game_->DrawNewPuzzleNumber();
            QVERIFY2(!(NumberedPuzzle(number).Template == shown),
                     qPrintable(QStringLiteral("press %1 drew %2 on the same template")
                                    .arg(press + 1)
                                    .arg(number)));
            if (grade >= 0)
                QVERIFY(GradeOf(number) == Grade(grade));
            game_->Open({PuzzleKind::Numbered, number, {}});
        }
    }

    // A game that a hint finishes while another window holds the record's lock: the game goes
    // to disk first with the events it owes, the record has none yet; once the lock is free the
    // record takes them and the game owes nothing. A new start after that counts nothing twice.
    // A game the player left for another puzzle meanwhile is settled as the write lands too, in
    // the same run: no start, however many games later, finds its events owed again.
    void aFinishedGameIsKeptBeforeTheRecordThatWaits_data() {
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("the game stays in play") << false;
        QTest::newRow("another puzzle opened") << true;
    }
    void aFinishedGameIsKeptBeforeTheRecordThatWaits() {
        QFETCH(bool, movesOn);
        Make({PuzzleKind::Daily, 0, CivilDate{2026, 12, 25}});
        Keep();
        auto lock = std::make_unique<QLockFile>(
            QDir(folder_->path()).filePath(QStringLiteral("record.lock")));
        QVERIFY(lock->tryLock(0));
        for (int i = 0; i < BlockCount && !game_->Session().Finished(); ++i)
            game_->Hint();
        QVERIFY(game_->Session().Finished());
        if (movesOn)
            game_->Open({PuzzleKind::Numbered, 42, {}});
        game_->FlushKept(0);
        QTRY_VERIFY_WITH_TIMEOUT(GamesOnDisk().contains("owes "), 3000);
        QCOMPARE(OnDisk().Played, 0);
        lock.reset();
        QTRY_COMPARE_WITH_TIMEOUT(OnDisk().Played, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!GamesOnDisk().contains("owes "), 5000);
        const GameRecord taken = OnDisk();
        game_.reset();
        Make();
        Keep();
        game_->FlushKept(GameController::ExitWaitMs);
        QVERIFY(OnDisk() == taken);
        QCOMPARE(game_->Record().Played, 1);
    }

    // Two windows on one game: B takes up the game A keeps with seven blocks placed, then A
    // plays on. B's next step is not written over A's newer game: B goes on from A's, shows how
    // it ended there, or opens the puzzle afresh where A finished a numbered one; a solve of
    // B's own stands over A's unfinished copy, and A then shows it as B ended it.
    void aNewerGameInAnotherWindowIsTakenUp_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("aStep"); // 0: drops the last block; 1, 2: sends block 6, 5 home
        QTest::addColumn<int>("bStep");
        QTest::addColumn<bool>("bFinished");
        QTest::addColumn<int>("bPlaced");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("solved");
        QTest::newRow("A solves the day") << true << 0 << 1 << true << BlockCount
                                          << "Another window finished your game of the puzzle of "
                                             "the day, 25 December 2026" << 1;
        QTest::newRow("A solves a numbered puzzle")
            << false << 0 << 1 << false << 0 << "Another window finished your game of Puzzle 42"
            << 1;
        QTest::newRow("A sends a block home") << true << 1 << 2 << false << BlockCount - 2
                                              << "Another window went on with your game of "
                                                 "the puzzle of the day, 25 December 2026" << 0;
        QTest::newRow("B solves, A sent a block home")
            << true << 1 << 0 << true << BlockCount << QString() << 1;
    }
    void aNewerGameInAnotherWindowIsTakenUp() {
        QFETCH(bool, daily);
        QFETCH(int, aStep);
        QFETCH(int, bStep);
        QFETCH(bool, bFinished);
        QFETCH(int, bPlaced);
        QFETCH(QString, told);
        QFETCH(int, solved);
        const PuzzleId id = daily ? PuzzleId{PuzzleKind::Daily, 0, CivilDate{2026, 12, 25}}
                                  : PuzzleId{PuzzleKind::Numbered, 42, {}};
        Make();
        Keep();
        game_->Open(id);
        for (int j = 0; j < BlockCount - 1; ++j)
            DropOn(j, Correct(j));
        game_->FlushKept(GameController::ExitWaitMs);
        // Outlives `other`, whose messages it gathers.
        QStringList said;
        GameController other;
        OpenBeside(other);
        other.Open(id);
        QVERIFY(other.Session().State() == game_->Session().State());
        const auto step = [this](GameController& window, int which) {
            if (which == 0) {
                window.Drop(BlockCount - 1, Correct(BlockCount - 1));
            } else {
                window.SendHome(BlockCount - 1 - which);
            }
            window.FlushKept(GameController::ExitWaitMs);
        };
        step(*game_, aStep);
        // Told as a passing message of either kind: of the game, or of the window's files.
        for (auto signal : {&GameController::said, &GameController::saidOfPuzzle})
            connect(&other, signal, &other, [&said](const QString& text, int) { said << text; });
        step(other, bStep);
        // What the write learnt comes back to the window, which goes on from the newer game.
        other.WaitForWrites();
        other.FlushKept(GameController::ExitWaitMs);
        QCOMPARE(other.Session().Finished(), bFinished);
        int placed = 0;
        for (const BlockPlace& block : other.Session().State().Blocks)
            placed += block.Space != NoSpace;
        QCOMPARE(placed, bPlaced);
        if (!told.isEmpty()) {
            QVERIFY(!said.isEmpty());
            QVERIFY2(said.last().startsWith(told), qPrintable(said.last()));
        }
        if (bFinished && daily)
            QVERIFY(!other.ResultLine().isEmpty());
        // A, playing on, finds B's ending where B's own step ended the game.
        if (bStep == 0) {
            step(*game_, 2);
            game_->WaitForWrites();
            game_->FlushKept(GameController::ExitWaitMs);
            QVERIFY(game_->Session().Finished());
            QVERIFY(game_->Session().State() == other.Session().State());
        }
        const GameRecord record = OnDisk();
        QCOMPARE(record.Played, 1);
        QCOMPARE(record.Solved, solved);
    }

    // A window that comes back to the front takes up the game another window went on with
    // meanwhile, before its player acts: it shows the other's board, and its next step is
    // kept on top of it, not given up.
    void aWindowComingBackTakesUpTheOthersGame_data() {
        QTest::addColumn<int>("bFirst"); // blocks this window placed before the other went on
        QTest::newRow("opened fresh") << 0;
        QTest::newRow("the same game in play") << 2;
    }
    void aWindowComingBackTakesUpTheOthersGame() {
        QFETCH(int, bFirst);
        const PuzzleId id{PuzzleKind::Numbered, 42, {}};
        Make();
        Keep();
        game_->SetActivity({true, false, false});
        game_->Open(id);
        for (int j = 0; j < bFirst; ++j)
            DropOn(j, Correct(j));
        game_->FlushKept(GameController::ExitWaitMs);
        GameController other;
        OpenBeside(other);
        // This window goes to the back; the other opens the puzzle and plays on.
        game_->SetActivity({false, false, false});
        other.SetActivity({true, false, false});
        other.Open(id);
        QVERIFY(other.Session().State() == game_->Session().State());
        for (int j = bFirst; j < 4; ++j) {
            other.Drop(j, Correct(j));
        }
        // The other's writes done, and what the record's write made it keep again: it is idle.
        other.WaitForWrites();
        other.FlushKept(GameController::ExitWaitMs);
        game_->SetActivity({true, false, false});
        QVERIFY(game_->Session().State() == other.Session().State());
        DropOn(4, Correct(4));
        game_->FlushKept(GameController::ExitWaitMs);
        game_->WaitForWrites();
        int placed = 0;
        for (const BlockPlace& block : game_->Session().State().Blocks)
            placed += block.Space != NoSpace;
        QCOMPARE(placed, 5);
        // A third window opening the puzzle finds the five blocks.
        GameController third;
        third.Begin({});
        third.OpenGamesIn(folder_->path());
        third.Open(id);
        QVERIFY(third.Session().State() == game_->Session().State());
    }

    // B takes up A's game while A's record waits for another game's lock, with the begin it
    // owes. The record's write then lands and A's keeper rewrites the game without that event:
    // no step of A's, so B's next drop is kept, not given up for A's board.
    void aSettledGameIsNoStepOfTheOtherWindow() {
        const PuzzleId id{PuzzleKind::Numbered, 42, {}};
        Make();
        Keep();
        auto lock = std::make_unique<QLockFile>(
            QDir(folder_->path()).filePath(QStringLiteral("record.lock")));
        QVERIFY(lock->tryLock(0));
        game_->Open(id);
        DropOn(0, Correct(0));
        game_->FlushKept(0);
        QTRY_VERIFY_WITH_TIMEOUT(GamesOnDisk().contains("owes "), 5000);
        QStringList said;
        GameController other;
        for (auto signal : {&GameController::said, &GameController::saidOfPuzzle})
            connect(&other, signal, &other, [&said](const QString& text, int) { said << text; });
        OpenBeside(other);
        other.Open(id);
        QVERIFY(other.Session().State() == game_->Session().State());
        QVERIFY(!other.Session().Owed().empty());
        lock.reset();
        QTRY_COMPARE_WITH_TIMEOUT(OnDisk().Played, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!GamesOnDisk().contains("owes "), 5000);
        game_->WaitForWrites();
        game_->FlushKept(GameController::ExitWaitMs);
        other.Drop(1, Correct(1));
        other.WaitForWrites();
        other.FlushKept(GameController::ExitWaitMs);
        QVERIFY2(said.filter(QStringLiteral("Another window")).isEmpty(),
                 qPrintable(said.join(QLatin1Char('\n'))));
        for (int block : {0, 1})
            QCOMPARE(other.Session().State().Blocks[block].Space, Correct(block));
        // The next start finds both drops, and the game counted once.
        game_.reset();
        Make();
        Keep();
        QVERIFY(game_->ContinueLastGame());
        QVERIFY(game_->Session().State() == other.Session().State());
        QCOMPARE(game_->Record().Played, 1);
    }

    // The end of keeping, by the program's last call or by the controller's own end, waits
    // once for the writes while another game holds the locks: it returns with the locks still
    // held. The finished game went to disk with the events it owes; with only the record's lock
    // held the next start gives them to the record, once.
    void theEndWaitsOnceWhileAnotherGameHoldsTheLocks_data() {
        QTest::addColumn<bool>("byItsEnd");
        QTest::addColumn<bool>("gamesHeld");
        QTest::newRow("the last call, the record held") << false << false;
        QTest::newRow("the controller's end, the record held") << true << false;
        QTest::newRow("the last call, both held") << false << true;
        QTest::newRow("the controller's end, both held") << true << true;
    }
    void theEndWaitsOnceWhileAnotherGameHoldsTheLocks() {
        QFETCH(bool, byItsEnd);
        QFETCH(bool, gamesHeld);
        Make({PuzzleKind::Daily, 0, CivilDate{2026, 12, 25}});
        Keep();
        const QDir folder(folder_->path());
        QLockFile recordLock(folder.filePath(QStringLiteral("record.lock")));
        QLockFile gamesLock(folder.filePath(QStringLiteral("games.lock")));
        QVERIFY(recordLock.tryLock(0));
        if (gamesHeld)
            QVERIFY(gamesLock.tryLock(0));
        for (int i = 0; i < BlockCount && !game_->Session().Finished(); ++i)
            game_->Hint();
        QVERIFY(game_->Session().Finished());
        if (!gamesHeld)
            QTRY_VERIFY_WITH_TIMEOUT(GamesOnDisk().contains("owes finished-by-hint"), 5000);
        if (byItsEnd)
            game_.reset();
        else
            game_->EndKeeping(200);
        // Back while the locks are still held: nothing reached the record.
        QVERIFY(recordLock.isLocked());
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("record.txt"))));
        QCOMPARE(GamesOnDisk().isEmpty(), gamesHeld);
        game_.reset();
        recordLock.unlock();
        gamesLock.unlock();
        Make();
        Keep();
        game_->FlushKept(GameController::ExitWaitMs);
        if (!gamesHeld) {
            QCOMPARE(OnDisk().Played, 1);
            QCOMPARE(game_->Record().Played, 1);
            return;
        }
        // The game never reached the disk. The worker left behind at the deadline ends on its
        // own: a program has ended by then, but this test lives on and the worker may still
        // write the record once the lock is free. Either way the game counts at most once.
        QVERIFY2(OnDisk().Played <= 1, qPrintable(QString::number(OnDisk().Played)));
        QVERIFY2(game_->Record().Played <= 1, qPrintable(QString::number(game_->Record().Played)));
    }

    // On a slow disk, every write a few hundred milliseconds: eight quick drops solve the
    // built-in puzzle, and the end, given the close's deadline, leaves the solve on disk for the
    // next start, with the game kept as solved: a newer state of the game replaces the one still
    // waiting, and the write that carries the result is finished, not abandoned.
    void aSolveOnASlowDiskIsKeptAtTheClose() {
        KeptFile::SetDiskSeam([](const QString&) {
            QThread::msleep(300);
            return std::optional<QString>();
        });
        Make();
        Keep();
        Solve();
        QVERIFY(game_->Session().Solved());
        game_->Close();
        game_->EndKeeping(GameController::ExitWaitMs);
        KeptFile::SetDiskSeam(nullptr);
        const GameRecord record = OnDisk();
        QCOMPARE(record.Played, 1);
        QCOMPARE(record.Solved, 1);
        game_.reset();
        Make();
        Keep();
        QVERIFY(!game_->ContinueLastGame());
        QCOMPARE(game_->Record().Solved, 1);
    }

    // A disk full at the close: what the player did waits unwritten, and the close is told why
    // in the disk's own words; once room is made, trying again writes the solve, once.
    void aFullDiskAtTheCloseIsSaidAndRetried() {
        KeptFile::SetDiskSeam([](const QString&) {
            return std::optional<QString>(QStringLiteral("No space left on device"));
        });
        Make();
        Keep();
        Solve();
        game_->Close();
        const QString why = game_->UnwrittenResults();
        QVERIFY2(why.contains(QLatin1String("No space left on device")), qPrintable(why));
        QVERIFY2(game_->UnwrittenResults().contains(QLatin1String("No space")), "told once only");
        KeptFile::SetDiskSeam(nullptr);
        QCOMPARE(game_->UnwrittenResults(), QString());
        game_.reset();
        const GameRecord record = OnDisk();
        QCOMPARE(record.Played, 1);
        QCOMPARE(record.Solved, 1);
    }

    // While the disk holds a write of the games, the window waits for none of it: opening
    // another puzzle, reading the record, Recent Games, the window coming back and keeping a
    // setting return while the write is still held, and going back to the game left continues it with every drop, as the disk will
    // hold it once the write is let go.
    void nothingWaitsForAHeldWrite() {
        QSemaphore gate;
        std::atomic<bool> holding{false};
        std::atomic<bool> gaveUp{false};
        KeptFile::SetDiskSeam([&](const QString& path) {
            if (path.endsWith(QLatin1String("games.txt")) && !gaveUp) {
                holding = true;
                // Let go by the test, or after long enough to show that something waited.
                gaveUp = !gate.tryAcquire(1, 20000);
                holding = false;
            }
            return std::optional<QString>();
        });
        Make();
        Keep();
        DropOn(0, Correct(0));
        QTRY_VERIFY(holding);
        DropOn(1, Correct(1));
        DropOn(2, Correct(2));
        game_->Open({PuzzleKind::Numbered, 42, {}});
        QCOMPARE(game_->Session().Id().Number, 42);
        QCOMPARE(game_->ReadRecord().Played, 1);
        // Recent Games lists the game left with its three drops, and coming back to the window
        // looks for a newer game of the puzzle in play: neither waits for the disk.
        const std::vector<GameController::RecentGame> recent = game_->RecentGames(10);
        QCOMPARE(int(recent.size()), 1);
        QVERIFY(recent[0].Id == PuzzleId{});
        QVERIFY2(recent[0].Text.endsWith(QLatin1String(", 3 of 8 blocks placed")),
                 qPrintable(recent[0].Text));
        game_->SetActivity({false, false, false});
        game_->SetActivity({true, false, false});
        QCOMPARE(game_->Session().Id().Number, 42);
        game_->SaveMenuBarVisible(false);
        game_->Open({});
        QVERIFY2(!gaveUp, "the window waited for the write held on the disk");
        for (int block : {0, 1, 2})
            QCOMPARE(game_->Session().State().Blocks[block].Space, Correct(block));
        gate.release(100);
        game_.reset();
        KeptFile::SetDiskSeam(nullptr);
        Make();
        Keep();
        QVERIFY(game_->ContinueLastGame());
        for (int block : {0, 1, 2})
            QCOMPARE(game_->Session().State().Blocks[block].Space, Correct(block));
        QCOMPARE(game_->Record().Played, 1);
    }

    // Two windows in one home, each on the built-in puzzle with nothing to continue: A plays
    // first, and B's first drop goes on from A's game rather than write over it. The file keeps
    // that one game with every drop, and the record counts one game played.
    void twoFreshWindowsKeepOneGame() {
        Make();
        Keep();
        QStringList said;
        GameController other;
        connect(&other, &GameController::said, &other,
                [&said](const QString& text, int) { said << text; });
        OpenBeside(other);
        QVERIFY(!other.ContinueLastGame());
        for (int block = 0; block < 4; ++block)
            DropOn(block, Correct(block));
        game_->WaitForWrites();
        game_->FlushKept(GameController::ExitWaitMs);
        other.Drop(4, Correct(4));
        other.WaitForWrites();
        other.FlushKept(GameController::ExitWaitMs);
        QVERIFY2(!said.isEmpty() && said.last().startsWith(QLatin1String("Another window began")),
                 qPrintable(said.join(QLatin1Char('\n'))));
        for (int block = 0; block <= 4; ++block)
            QCOMPARE(other.Session().State().Blocks[block].Space, Correct(block));
        QCOMPARE(other.Session().Name(), game_->Session().Name());
        QCOMPARE(OnDisk().Played, 1);
        GameController fresh;
        fresh.Begin({});
        fresh.OpenGamesIn(folder_->path());
        QVERIFY(fresh.ContinueLastGame());
        QVERIFY(fresh.Session().State() == other.Session().State());
    }

    // The folder removed while the game plays (a cleaner, a sync tool): no other window took
    // the game, so the next drop lands, the game is written again, and its solve counts one
    // game played, once.
    void aRemovedFolderIsWrittenAgain() {
        const QString folder = folder_->filePath(QStringLiteral("data"));
        Make();
        game_->OpenRecordIn(folder);
        game_->OpenGamesIn(folder);
        QSignalSpy opened(game_.get(), &GameController::opened);
        DropOn(0, Correct(0));
        DropOn(1, Correct(1));
        // The record's news, then the game written again without what it owed: all still.
        game_->WaitForWrites();
        game_->WaitForWrites();
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("games.txt"))));
        QVERIFY(QDir(folder).removeRecursively());
        DropOn(2, Correct(2));
        game_->WaitForWrites();
        game_->FlushKept(GameController::ExitWaitMs);
        QCOMPARE(opened.count(), 0);
        for (int block : {0, 1, 2})
            QCOMPARE(game_->Session().State().Blocks[block].Space, Correct(block));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("games.txt"))));
        Solve();
        QVERIFY(game_->Session().Solved());
        game_.reset();
        const GameRecord record = RecordStore(folder).Load().record;
        QCOMPARE(record.Played, 1);
        QCOMPARE(record.Solved, 1);
    }

    // Something other than a regular file where the record or the games should be (a FIFO, a
    // link to an endless device, a folder) is never waited on nor read past the bound: the
    // start says so, leaves it as it is, and the game plays on with the figures in memory.
    void aKeptFileThatIsNoRegularFileIsLeftAlone_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const char* file : {"record.txt", "games.txt"})
            for (const char* kind : {"fifo", "device", "folder"})
                QTest::newRow(qPrintable(QStringLiteral("%1 as a %2").arg(file, kind)))
                    << QString::fromLatin1(file) << QString::fromLatin1(kind);
    }
    void aKeptFileThatIsNoRegularFileIsLeftAlone() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        const QString path = QDir(folder_->path()).filePath(file);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir(folder_->path()).mkdir(file));
        QStringList said;
        Make();
        connect(game_.get(), &GameController::said, game_.get(),
                [&said](const QString& text, int) { said << text; });
        Keep();
        QVERIFY2(said.join(QLatin1Char('\n')).contains(QLatin1String("not a regular file")),
                 qPrintable(said.join(QLatin1Char('\n'))));
        DropOn(0, Correct(0));
        game_->FlushKept(GameController::ExitWaitMs);
        QCOMPARE(game_->Session().State().Blocks[0].Space, Correct(0));
        QCOMPARE(game_->Record().Played, 1);
        const QFileInfo left(path);
        QCOMPARE(left.isSymLink(), kind == QLatin1String("device"));
        QCOMPARE(left.isDir(), kind == QLatin1String("folder"));
        QVERIFY(!left.isFile());
        game_.reset();
    }

    // The record's folder refuses every write: the player hears why, and the figures shown
    // still count the game.
    void aRefusedRecordIsToldAndCountedInMemory() {
        Make({PuzzleKind::Numbered, 42, {}});
        QFile blocker(QDir(folder_->path()).filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        game_->OpenRecordIn(blocker.fileName());
        QSignalSpy said(game_.get(), &GameController::said);
        Solve();
        game_->FlushKept(0);
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 3000);
        QCOMPARE(game_->Record().Solved, 1);
        QCOMPARE(game_->Record().Played, 1);
    }
};

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    GameControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GameControllerTest.moc"
