// SPDX-License-Identifier: GPL-3.0-or-later
// SavedGamesTest.cpp: the window and the games it keeps, offscreen, in a temporary folder: a game
// continued in the next window as it was left, puzzles left and opened again, a finished puzzle
// of the day reopened as it ended, and a file of games that cannot be read.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "WindowPlay.h"
#include "desktop/MessageBox.h"
#include "platform/DragDrop.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "storage/SavedGames.h"
#include "puzzle/Difficulty.h"
#include "ui/Announcer.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QMenu>
#include <QtTest>
#include <memory>

class SavedGamesWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;
    QStringList messages_;

    TBlock* Block(int i) const { return form_->Blocks[i]; }
    void DropOn(int block, int space) { DropBlockOn(*form_, block, space); }
    void Solve() {
        SolveByDrops(*form_);
        QVERIFY(form_->Session().Solved());
    }
    // The record on disk once the window's writes handed over so far are done.
    GameRecord OnDisk() const {
        if (form_)
            form_->Game().WaitForWrites();
        return RecordStore(folder_->path()).Load().record;
    }
    QString Status() const { return form_->statusBar()->currentMessage(); }
    // A window on the folder, as the program opens one: no game asked for.
    void Open() {
        form_.reset();
        form_ = std::make_unique<TForm1>();
        // The figures are read from the record here; Statistics after a day's solve has its own test.
        ActionOf(*form_, "StatisticsAfterDailyAction")->setChecked(false);
        form_->Game().OpenRecordIn(folder_->path());
        form_->Game().OpenGamesIn(folder_->path());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // What a kill leaves: the window gone without closing.
    void Kill() {
        CancelDrag();
        LetFrameCallbacksArrive();
        form_.reset();
    }
    std::vector<int> Spaces() const {
        std::vector<int> spaces;
        for (const TBlock* b : form_->Blocks)
            spaces.push_back(b->PlacedSpace());
        return spaces;
    }

    // Hints until the board is full: a fresh board takes eight.
    void FinishByHints() {
        for (int i = 0; i < BlockCount && !form_->Session().Finished(); ++i)
            ActionOf(*form_, "HintAction")->trigger();
        QVERIFY(form_->Session().Finished());
    }
    QString GamesPath() const { return QDir(folder_->path()).filePath(QStringLiteral("games.txt")); }
    QByteArray GamesOnDisk() const {
        if (form_)
            form_->Game().WaitForWrites();
        QFile file(GamesPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private slots:
    void init() {
        messages_.clear();
        SetMessageBoxHook(
            [this](const QString& /*title*/, const QString& text) { messages_ << text; });
        ProgramRandom().Seed(20261225);
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Open();
    }

    void cleanup() {
        Kill();
        folder_.reset();
        SetMessageBoxHook({});
    }

    void withNoGameKeptTheDesignedPuzzleStarts() {
        QVERIFY(!form_->Game().ContinueLastGame());
        QCOMPARE(form_->PuzzleLabel()->text(), QStringLiteral("Built-in puzzle"));
        QCOMPARE(Spaces(), std::vector<int>(BlockCount, NoSpace));
        QVERIFY(!form_->Session().Begun());
    }

    // Every step is on disk as it is made: a window that dies after a drop loses nothing.
    void aDropIsContinuedAfterAKill() {
        DropOn(3, 0);
        ActionOf(*form_, "HintAction")->trigger();
        const GameState state = form_->Session().State();
        const std::vector<int> spaces = Spaces();
        QCOMPARE(OnDisk().Played, 1);
        Kill();
        Open();
        QVERIFY(form_->Game().ContinueLastGame());
        QVERIFY(form_->Session().State() == state);
        QCOMPARE(Spaces(), spaces);
        QCOMPARE(form_->HintCount(), 1);
        QCOMPARE(form_->Session().HintsTaken(), 1);
        QVERIFY2(Status().startsWith(QStringLiteral("Continuing your game of the built-in puzzle, at ")),
                 qPrintable(Status()));
        QCOMPARE(HistoryOf(*form_)->count(), 0);
        // The game goes on: its next move begins nothing new in the record.
        DropOn(0, Block(0)->CorrectSpace);
        QCOMPARE(OnDisk().Played, 1);
    }

    // A continued game shows its kept time and its clock stands until the player's first key
    // or move; a new game's clock waits for its first move.
    void aContinuedGamesClockWaitsForThePlayer_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("a key") << true;
        QTest::newRow("a move") << false;
    }
    void aContinuedGamesClockWaitsForThePlayer() {
        QFETCH(bool, byKey);
        QVERIFY(ShowActive(*form_));
        QVERIFY2(!form_->Session().ClockRunning(), "a new game before its first move");
        DropOn(3, 0);
        QVERIFY(form_->Session().ClockRunning());
        Kill();
        Open();
        QVERIFY(ShowActive(*form_));
        QVERIFY(form_->Game().ContinueLastGame());
        QVERIFY(form_->Session().Begun());
        QVERIFY2(!form_->Session().ClockRunning(), "the clock ran before the player came back");
        QCOMPARE(form_->TimeLabel()->text(),
                 QString::fromStdString(ElapsedText(form_->Session().ElapsedSeconds(0))));
        if (byKey)
            QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
        else
            DropOn(0, Block(0)->CorrectSpace);
        QVERIFY(form_->Session().ClockRunning());
    }

    // A passing message about a puzzle ends when another puzzle opens; one about the files
    // stays its time.
    void aMessageOfAPuzzleEndsWhenAnotherOpens_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("stays");
        QTest::newRow("continuing a game") << "continued" << false;
        QTest::newRow("solved") << "solved" << false;
        QTest::newRow("about the files") << "files" << true;
    }
    void aMessageOfAPuzzleEndsWhenAnotherOpens() {
        QFETCH(QString, said);
        QFETCH(bool, stays);
        if (said == "continued") {
            DropOn(3, 0);
            Kill();
            Open();
            QVERIFY(form_->Game().ContinueLastGame());
        } else if (said == "solved") {
            Solve();
        } else {
            form_->Say(QStringLiteral("The record cannot be written"));
        }
        const QString before = Status();
        QVERIFY(!before.isEmpty());
        QStringList heard;
        connect(form_->findChild<TAnnouncer*>(), &TAnnouncer::announced, this,
                [&](const QString& text) { heard << text; });
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QVERIFY(form_->Session().Id().Kind == PuzzleKind::Numbered);
        // A game left in play is told where to find it again instead.
        const QString kept = QStringLiteral(
            "Your game of the built-in puzzle is kept: Game, Recent Games brings it back");
        QCOMPARE(Status(), stays ? before : said == "continued" ? kept : QString());
        // A reader is told the way back too, with the new puzzle's name, in one announcement.
        if (said == "continued") {
            QTRY_COMPARE(heard.size(), 1);
            QVERIFY2(heard.front().endsWith(kept), qPrintable(heard.front()));
        }
    }

    // New Puzzle, Choose Puzzle and the puzzle of the day keep the game they leave, and opening
    // its puzzle again continues it.
    void aPuzzleLeftIsContinuedWhenOpenedAgain() {
        form_->ShowPuzzle(42);
        DropOn(5, Block(5)->CorrectSpace);
        const std::vector<int> on42 = Spaces();
        form_->ShowPuzzle(7);
        QCOMPARE(Spaces(), std::vector<int>(BlockCount, NoSpace));
        DropOn(1, Block(1)->CorrectSpace);
        ActionOf(*form_, "BuiltInPuzzleAction")->trigger();
        QCOMPARE(form_->PuzzleLabel()->text(), QStringLiteral("Built-in puzzle"));
        QVERIFY(!form_->Session().Begun());
        form_->ShowPuzzle(42);
        QCOMPARE(Spaces(), on42);
        QCOMPARE(OnDisk().Played, 2);
        // The last game in play is the one the next window continues.
        Kill();
        Open();
        QVERIFY(form_->Game().ContinueLastGame());
        QCOMPARE(form_->Session().Id().Number, 42);
    }

    // New Puzzle mid-game says how to come back, and Game > Recent Games lists the games left
    // in play, the latest first, with their puzzle, grade, time and how far they went; each
    // continues where it was left. The game in play is not among them.
    void recentGamesBringBackTheGamesLeft() {
        form_->ShowPuzzle(42);
        DropOn(5, Block(5)->CorrectSpace);
        DropOn(1, Block(1)->CorrectSpace);
        const std::vector<int> on42 = Spaces();
        form_->ShowPuzzle(7);
        DropOn(0, Block(0)->CorrectSpace);
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        const QString grade7 = QLatin1String(GradeName(*GradeOf(7)));
        const QString grade42 = QLatin1String(GradeName(*GradeOf(42)));
        QCOMPARE(Status(), QStringLiteral("Your game of Puzzle 7, %1 is kept: Game, Recent Games "
                                          "brings it back")
                               .arg(grade7));
        QVERIFY(!form_->Session().Begun());
        auto* menu = form_->findChild<QMenu*>(QStringLiteral("RecentGamesMenu"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], QStringLiteral("Puzzle 7, %1 - 0:00, 1 of 8 blocks placed").arg(grade7));
        QCOMPARE(texts[1], QStringLiteral("Puzzle 42, %1 - 0:00, 2 of 8 blocks placed").arg(grade42));
        menu->actions()[1]->trigger();
        QCOMPARE(form_->Session().Id().Number, 42);
        QCOMPARE(Spaces(), on42);
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(menu->actions()[0]->text().startsWith(QLatin1String("Puzzle 7, ")));
        // A new puzzle with no move made leaves nothing to come back to, and says nothing of it.
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QVERIFY(Status().startsWith(QLatin1String("Your game of Puzzle 42, ")));
        form_->statusBar()->clearMessage();
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QCOMPARE(Status(), QString());
    }

    void theBuiltInPuzzleLeftIsContinuedByItsAction() {
        DropOn(2, Block(2)->CorrectSpace);
        const std::vector<int> spaces = Spaces();
        form_->ShowPuzzle(9);
        ActionOf(*form_, "BuiltInPuzzleAction")->trigger();
        QCOMPARE(Spaces(), spaces);
        QVERIFY(Status().startsWith(QStringLiteral("Continuing")));
    }

    // A finished game of a numbered puzzle is over: opened again, it starts afresh.
    void aFinishedNumberedPuzzleStartsAfresh() {
        form_->ShowPuzzle(42);
        Solve();
        form_->ShowPuzzle(7);
        form_->ShowPuzzle(42);
        QVERIFY(!form_->Session().Begun());
        QCOMPARE(Spaces(), std::vector<int>(BlockCount, NoSpace));
    }

    // A finished puzzle of the day reopens as it ended and counts no new game; Start over
    // replays it, timed but not recorded.
    void aFinishedDailyReopensAsItEnded() {
        const QDate day(2026, 12, 20);
        form_->ShowDailyPuzzle(day);
        Solve();
        const QString time = form_->TimeLabel()->text();
        const std::vector<int> solved = Spaces();
        const GameRecord afterSolve = OnDisk();
        QCOMPARE(afterSolve.Solved, 1);
        Kill();
        Open();
        QVERIFY2(!form_->Game().ContinueLastGame(), "a finished game is not one to continue");
        form_->ShowDailyPuzzle(day);
        QVERIFY(form_->Session().Finished());
        QCOMPARE(Spaces(), solved);
        QCOMPARE(form_->TimeLabel()->text(), time);
        QCOMPARE(Status(), QStringLiteral("Solved in %1.").arg(time));
        QVERIFY(ActionOf(*form_, "CopyResultAction")->isEnabled());
        QVERIFY2(form_->ResultLine().startsWith(QStringLiteral("Wendlow, 20 December 2026, played on ")),
                 qPrintable(form_->ResultLine()));
        messages_.clear();
        ActionOf(*form_, "StartOverAction")->trigger();
        QVERIFY(form_->Session().Replaying());
        Solve();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(OnDisk() == afterSolve);
    }

    // A day that hints finished reopens as finished by a hint, whatever the record says of it
    // now: after a Reset too, it was never solved.
    void aDayFinishedByHintsReopensSoWithoutTheRecord() {
        const QDate day(2026, 12, 20);
        form_->ShowDailyPuzzle(day);
        FinishByHints();
        Kill();
        QVERIFY(RecordStore(folder_->path()).Update([](GameRecord& r) { r = GameRecord(); }).ok);
        Open();
        form_->ShowDailyPuzzle(day);
        QVERIFY(form_->Session().Finished());
        QCOMPARE(Status(), QStringLiteral("Finished by a hint."));
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        QCOMPARE(form_->ResultLine(), QString());
    }

    // The record's write waits for another game's lock and the program stops before it: the
    // game kept its events, and the next start gives them to the record, once; a stop after the
    // record took them but before the game heard so counts them once too.
    void aResultWaitingForTheLockSurvivesAStopAndCountsOnce() {
        const QDate day(2026, 12, 20);
        const PuzzleId id{PuzzleKind::Daily, 0, CivilDateOf(day)};
        auto lock = std::make_unique<QLockFile>(
            QDir(folder_->path()).filePath(QStringLiteral("record.lock")));
        QVERIFY(lock->tryLock(0));
        form_->ShowDailyPuzzle(day);
        FinishByHints();
        const QByteArray owing = GamesOnDisk();
        QVERIFY(owing.contains("owes finished-by-hint"));
        Kill();
        QCOMPARE(OnDisk().Played, 0);
        lock.reset();
        Open();
        const GameRecord taken = OnDisk();
        QCOMPARE(taken.Played, 1);
        QCOMPARE(taken.Solved, 0);
        QVERIFY(taken.Days.at(DayNumber(CivilDateOf(day))).Finished);
        QVERIFY2(!GamesOnDisk().contains("owes "), GamesOnDisk().constData());
        // As if stopped between the record's write and the game's: the game still owes them.
        Kill();
        QFile games(GamesPath());
        QVERIFY(games.open(QIODevice::WriteOnly | QIODevice::Truncate));
        games.write(owing);
        games.close();
        Open();
        QVERIFY(OnDisk() == taken);
        QVERIFY(!GamesOnDisk().contains("owes "));
        form_->ShowDailyPuzzle(day);
        QVERIFY(form_->Session().Id() == id);
        QCOMPARE(Status(), QStringLiteral("Finished by a hint."));
    }

    // The same with a solve by drops, the lock held while the window plays on and then let go:
    // the retry writes the record and the game no longer owes it.
    void aSolveWaitingForTheLockIsWrittenWhenItIsFree() {
        auto lock = std::make_unique<QLockFile>(
            QDir(folder_->path()).filePath(QStringLiteral("record.lock")));
        QVERIFY(lock->tryLock(0));
        form_->ShowPuzzle(42);
        Solve();
        QVERIFY2(GamesOnDisk().contains("owes solved"), GamesOnDisk().constData());
        lock.reset();
        QTRY_COMPARE_WITH_TIMEOUT(OnDisk().Solved, 1, 3000);
        QCOMPARE(OnDisk().Played, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!GamesOnDisk().contains("numbered 42"), 3000);
        Kill();
        Open();
        QCOMPARE(OnDisk().Played, 1);
        QCOMPARE(OnDisk().Solved, 1);
    }

    // Undoing a replay's Start over brings the first game back: its time, no second
    // congratulations, and its shared line, also when it reopens.
    void undoOfAReplaysStartOverKeepsTheFirstGame() {
        QVERIFY(ShowActive(*form_));
        const QDate day(2026, 12, 20);
        form_->ShowDailyPuzzle(day);
        DropOn(0, Block(0)->CorrectSpace);
        QTest::qWait(1100);
        Solve();
        const QString time = form_->TimeLabel()->text();
        QVERIFY2(time != QStringLiteral("0:00"), qPrintable(time));
        const QString line = form_->ResultLine();
        QVERIFY(!line.isEmpty());
        QCOMPARE(messages_.size(), 1);
        ActionOf(*form_, "StartOverAction")->trigger();
        QVERIFY(form_->Session().Replaying());
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        HistoryOf(*form_)->undo();
        QVERIFY(!form_->Session().Replaying());
        QCOMPARE(form_->TimeLabel()->text(), time);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(ActionOf(*form_, "CopyResultAction")->isEnabled());
        QCOMPARE(form_->ResultLine(), line);
        Kill();
        Open();
        form_->ShowDailyPuzzle(day);
        QCOMPARE(form_->TimeLabel()->text(), time);
        QCOMPARE(form_->ResultLine(), line);
    }

    // A day's shared line is the one of its solve: its streak as it was then, not as it is on
    // the day it is reopened.
    void aDaysLineKeepsTheStreakOfItsSolve() {
        QDateTime now(QDate(2026, 12, 18), QTime(10, 0));
        form_->Game().SetClock([&now] { return now; });
        form_->ShowDailyPuzzle(QDate(2026, 12, 18));
        Solve();
        const QString line = form_->ResultLine();
        QVERIFY2(line.endsWith(QStringLiteral("Streak 1")), qPrintable(line));
        now = QDateTime(QDate(2026, 12, 25), QTime(10, 0));
        Kill();
        Open();
        form_->Game().SetClock([&now] { return now; });
        form_->ShowDailyPuzzle(QDate(2026, 12, 18));
        QCOMPARE(form_->ResultLine(), line);
    }

    void anUnreadableFileOfGamesIsSetAsideAndToldOnce() {
        Kill();
        const QString path = QDir(folder_->path()).filePath(QStringLiteral("games.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Wendlow games 1\nblock 3 0 dropped\nend 2 00000000\n");
        file.close();
        Open();
        QVERIFY2(Status().contains(QStringLiteral("kept as games.damaged-")), qPrintable(Status()));
        QVERIFY(!form_->Game().ContinueLastGame());
        QCOMPARE(Spaces(), std::vector<int>(BlockCount, NoSpace));
        DropOn(3, 0);
        Kill();
        Open();
        QCOMPARE(Status(), QString());
        QVERIFY(form_->Game().ContinueLastGame());
        QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("games.damaged-*")}).size(), 1);
    }

    // As the program starts: the game, then its window wired to it, then what is kept and the
    // puzzle. The window shows the game it is given and follows what the game opens after.
    void theProgramsOrderOfStartUp() {
        DropOn(3, 0);
        Kill();
        const QString path = QDir(folder_->path()).filePath(QStringLiteral("games.txt"));
        {
            GameController game;
            game.Begin({PuzzleKind::Numbered, 42, {}});
            TForm1 window(game);
            QCOMPARE(&window.Game(), &game);
            const Puzzle& puzzle = game.Session().CurrentPuzzle();
            QCOMPARE(window.Blocks[5]->Cells(0, 1), QString(QLatin1Char(puzzle.BlockLetters[5][1])));
            QCOMPARE(window.PuzzleLabel()->text(), game.PuzzleText());
            game.OpenRecordIn(folder_->path());
            game.OpenGamesIn(folder_->path());
            QVERIFY(game.ContinueLastGame());
            QCOMPARE(window.PuzzleLabel()->text(), QStringLiteral("Built-in puzzle"));
            QCOMPARE(window.Blocks[3]->PlacedSpace(), 0);
            QCOMPARE(window.Blocks[3]->pos(), QPoint(626, 225));
        }
        // A file of games set aside as it opens is told in the window's status bar.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Wendlow games 1\nblock 3 0 dropped\nend 2 00000000\n");
        file.close();
        GameController game;
        game.Begin({});
        TForm1 window(game);
        game.OpenGamesIn(folder_->path());
        const QString said = window.statusBar()->currentMessage();
        QVERIFY2(said.contains(QStringLiteral("kept as games.damaged-")), qPrintable(said));
    }

    // Closing the window keeps the game with its clock as it stands.
    void closingKeepsTheGame() {
        DropOn(3, 0);
        form_->close();
        // As the program does once the window has gone: one wait for what is left.
        form_->Game().FlushKept(GameController::ExitWaitMs);
        SavedGames games(folder_->path());
        QCOMPARE(games.Load(), QString());
        const std::optional<GameSession> kept = games.LastUnfinished();
        QVERIFY(kept);
        QVERIFY(kept->State() == form_->Session().State());
    }
};

QTEST_MAIN(SavedGamesWindowTest)
#include "SavedGamesTest.moc"
