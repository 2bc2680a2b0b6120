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
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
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
    GameRecord OnDisk() const { return RecordStore(folder_->path()).Load().record; }
    QString Status() const { return form_->statusBar()->currentMessage(); }
    // A window on the folder, as the program opens one: no game asked for.
    void Open() {
        form_.reset();
        form_ = std::make_unique<TForm1>();
        form_->KeepRecordIn(folder_->path());
        form_->KeepGamesIn(folder_->path());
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
            spaces.push_back(b->PlacedSpace);
        return spaces;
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
        QVERIFY(!form_->ContinueLastGame());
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
        QVERIFY(form_->ContinueLastGame());
        QVERIFY(form_->Session().State() == state);
        QCOMPARE(Spaces(), spaces);
        QCOMPARE(form_->HintCount, 1);
        QCOMPARE(form_->Session().HintsTaken(), 1);
        QVERIFY2(Status().startsWith(QStringLiteral("Continuing your game of Built-in puzzle")),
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
        QVERIFY(form_->ContinueLastGame());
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
            QVERIFY(form_->ContinueLastGame());
        } else if (said == "solved") {
            Solve();
        } else {
            form_->Say(QStringLiteral("The record cannot be written"));
        }
        const QString before = Status();
        QVERIFY(!before.isEmpty());
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QVERIFY(form_->Session().Id().Kind == PuzzleKind::Numbered);
        QCOMPARE(Status(), stays ? before : QString());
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
        QVERIFY(form_->ContinueLastGame());
        QCOMPARE(form_->Session().Id().Number, 42);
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
        QVERIFY2(!form_->ContinueLastGame(), "a finished game is not one to continue");
        form_->ShowDailyPuzzle(day);
        QVERIFY(form_->Session().Finished());
        QCOMPARE(Spaces(), solved);
        QCOMPARE(form_->TimeLabel()->text(), time);
        QCOMPARE(Status(), QStringLiteral("Solved in %1").arg(time));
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

    void anUnreadableFileOfGamesIsSetAsideAndToldOnce() {
        Kill();
        const QString path = QDir(folder_->path()).filePath(QStringLiteral("games.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Wendlow games 1\nblock 3 0 dropped\nend 2 00000000\n");
        file.close();
        Open();
        QVERIFY2(Status().contains(QStringLiteral("kept as games.damaged-")), qPrintable(Status()));
        QVERIFY(!form_->ContinueLastGame());
        QCOMPARE(Spaces(), std::vector<int>(BlockCount, NoSpace));
        DropOn(3, 0);
        Kill();
        Open();
        QCOMPARE(Status(), QString());
        QVERIFY(form_->ContinueLastGame());
        QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("games.damaged-*")}).size(), 1);
    }

    // Closing the window keeps the game with its clock as it stands.
    void closingKeepsTheGame() {
        DropOn(3, 0);
        form_->close();
        SavedGames games(folder_->path(), form_->Session().Area());
        QCOMPARE(games.Load(), QString());
        const std::optional<GameSession> kept = games.LastUnfinished();
        QVERIFY(kept);
        QVERIFY(kept->State() == form_->Session().State());
    }
};

QTEST_MAIN(SavedGamesWindowTest)
#include "SavedGamesTest.moc"
