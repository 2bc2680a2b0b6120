// SPDX-License-Identifier: GPL-3.0-or-later
// PlayerRecordTest.cpp: the window and the player's record, offscreen, in a temporary folder:
// what a game writes, New Puzzle's unplayed numbers, the puzzle of the day and Copy Result,
// midnight, the statistics dialog, a past day played later, a game finished by hints, and a
// record, lock or folder that will not serve.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "WindowPlay.h"
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "storage/KeptFile.h"
#include "storage/RecordStore.h"
#include "puzzle/Daily.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/Random.h"
#include "ui/StatisticsDialog.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

constexpr uint64_t Seed = 20261225;

} // namespace

class PlayerRecordTest : public QObject {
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
    // The record as another game would read it now, the window's writes handed over so far done.
    GameRecord OnDisk() const {
        if (form_)
            form_->Game().WaitForWrites();
        return RecordStore(folder_->path()).Load().record;
    }
    void Open() {
        form_ = std::make_unique<TForm1>();
        // The figures are read from the record here; Statistics after a day's solve has its own test.
        ActionOf(*form_, "StatisticsAfterDailyAction")->setChecked(false);
        form_->Game().OpenRecordIn(folder_->path());
        QVERIFY(ShowActive(*form_));
    }

  private slots:
    void init() {
        messages_.clear();
        SetMessageBoxHook(
            [this](const QString& /*title*/, const QString& text) { messages_ << text; });
        ProgramRandom().Seed(Seed);
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Open();
    }

    void cleanup() {
        CancelDrag();
        LetFrameCallbacksArrive();
        form_.reset();
        folder_.reset();
        SetMessageBoxHook({});
    }

    // A game counts as played at its first move and as solved at its solve; hints taken before
    // a Start over still count against "without hints".
    void aGameIsKeptAtItsFirstMoveAndItsSolve() {
        QCOMPARE(OnDisk().Played, 0);
        DropOn(3, 0);
        QCOMPARE(OnDisk().Played, 1);
        QCOMPARE(OnDisk().Solved, 0);
        Solve();
        GameRecord kept = OnDisk();
        QCOMPARE(kept.Solved, 1);
        QCOMPARE(kept.SolvedWithoutHints, 1);
        QCOMPARE(int(kept.SolveSeconds.size()), 1);
        QCOMPARE(messages_, QStringList{QStringLiteral("Congratualtions, you did it!!")});
        // Undone and solved again, the same game is not counted twice.
        ActionOf(*form_, "UndoAction")->trigger();
        ActionOf(*form_, "RedoAction")->trigger();
        QCOMPARE(OnDisk().Solved, 1);

        form_->ShowPuzzle(42);
        ActionOf(*form_, "HintAction")->trigger();
        QCOMPARE(OnDisk().Played, 2);
        QVERIFY(WasPlayed(OnDisk(), 42));
        ActionOf(*form_, "StartOverAction")->trigger();
        QCOMPARE(form_->HintCount(), 0);
        Solve();
        kept = OnDisk();
        QCOMPARE(kept.Solved, 2);
        QCOMPARE(kept.SolvedWithoutHints, 1);
        QCOMPARE(form_->Record(), kept);
    }

    // New Puzzle skips a number already played: the draw that would have given it draws again.
    void newPuzzlePicksAnUnplayedNumber() {
        RandomSource mirror(Seed);
        const int32_t first = FirstPuzzleNumber + mirror.Draw(LastPuzzleNumber - FirstPuzzleNumber + 1);
        RecordStore(folder_->path()).Update([first](GameRecord& record) {
            ApplyEvent(record, {GameEvent::Started, {PuzzleKind::Numbered, first, {}}});
        });
        QVERIFY(WasPlayed(OnDisk(), first));
        ProgramRandom().Seed(Seed);
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QVERIFY(form_->Session().Id().Number != first);
        QVERIFY(form_->Session().Id().Number >= FirstPuzzleNumber && form_->Session().Id().Number <= LastPuzzleNumber);
        QVERIFY(!WasPlayed(OnDisk(), form_->Session().Id().Number));
    }

    // The puzzle of the day: its number by the fixed mapping, named in the status bar; once
    // solved, Copy Result puts the spoiler-free line on the clipboard.
    void puzzleOfTheDayAndItsResult() {
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        const QDate today = QDate::currentDate();
        ActionOf(*form_, "DailyPuzzleAction")->trigger();
        QVERIFY(form_->Session().Id() == (PuzzleId{PuzzleKind::Daily, 0, CivilDateOf(today)}));
        QCOMPARE(form_->Session().Id().Number, DailyPuzzleNumber(CivilDateOf(today)));
        const Grade grade = *GradeOf(DailyPuzzleNumber(CivilDateOf(today)));
        QCOMPARE(form_->PuzzleLabel()->text(),
                 QStringLiteral("Puzzle of the day, %1, %2")
                     .arg(QString::fromStdString(LongDate(CivilDateOf(today))),
                          QString::fromLatin1(GradeName(grade))));
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        // Asked again, today's game under way stays.
        DropOn(3, Block(3)->CorrectSpace);
        const GameState underWay = form_->Session().State();
        ActionOf(*form_, "DailyPuzzleAction")->trigger();
        QVERIFY(form_->Session().State() == underWay);
        QCOMPARE(HistoryOf(*form_)->count(), 1);
        Solve();
        QVERIFY(ActionOf(*form_, "CopyResultAction")->isEnabled());
        // Headless weston has no seat, and a Wayland clipboard needs one.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: headless weston has no seat, so there is no clipboard");
        QGuiApplication::clipboard()->clear();
        ActionOf(*form_, "CopyResultAction")->trigger();
        const QString line = QGuiApplication::clipboard()->text();
        const QRegularExpression shape(
            QStringLiteral("^Wendlow, %1: solved in [0-9]+:[0-9]{2}, no hints\\. Streak 1$")
                .arg(QRegularExpression::escape(QString::fromStdString(LongDate(CivilDateOf(today))))));
        QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        QCOMPARE(CurrentStreak(OnDisk(), CivilDateOf(today)), 1);
        // A numbered puzzle has no result to share.
        form_->ShowPuzzle(7);
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        QCOMPARE(form_->PuzzleLabel()->text(), QStringLiteral("Puzzle 7, Medium"));
    }

    void aPastDayIsNamedByItsDate() {
        form_->ShowDailyPuzzle(QDate(2026, 12, 20));
        QCOMPARE(form_->Session().Id().Number, DailyPuzzleNumber({2026, 12, 20}));
        QCOMPARE(form_->PuzzleLabel()->text(), QStringLiteral("Puzzle of the day, 20 December 2026, Easy"));
    }

    // At midnight the game in play stays as it is; the status bar says a new puzzle is out.
    void midnightKeepsTheGame() {
        form_->ShowDailyPuzzle(QDate(2026, 12, 24));
        DropOn(3, form_->Blocks[3]->CorrectSpace);
        const GameState state = form_->Session().State();
        const int32_t number = form_->Session().Id().Number;
        form_->NewDayBegan();
        QCOMPARE(form_->Session().Id().Number, number);
        QVERIFY(form_->Session().State() == state);
        QCOMPARE(HistoryOf(*form_)->count(), 1);
        QVERIFY2(form_->statusBar()->currentMessage().contains(
                     QLatin1String("new puzzle of the day is ready")),
                 qPrintable(form_->statusBar()->currentMessage()));

        const QDate day(2026, 12, 25);
        QCOMPARE(MillisecondsToMidnight(QDateTime(day, QTime(23, 59, 59))), qint64(1000));
        QCOMPARE(MillisecondsToMidnight(QDateTime(day, QTime(0, 0, 0))), qint64(86400000));
        QCOMPARE(MillisecondsToMidnight(QDateTime(day, QTime(12, 0, 0))), qint64(43200000));
    }

    // The dialog shows the record; while it is open the game's time stands still, and its
    // Reset clears the record on disk.
    void statisticsShowAndReset() {
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: headless weston has no seat, so no window is activated and no clock runs");
        DropOn(3, 0);
        QVERIFY(form_->Session().ClockRunning());
        bool checked = false;
        QTimer::singleShot(0, this, [this, &checked] {
            auto* dialog = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->Figure(QStringLiteral("Played")), QStringLiteral("1"));
            QTRY_VERIFY(!form_->Session().ClockRunning());
            emit dialog->resetRequested();
            QCOMPARE(dialog->Figure(QStringLiteral("Played")), QStringLiteral("0"));
            checked = true;
            dialog->reject();
        });
        ActionOf(*form_, "StatisticsAction")->trigger();
        QVERIFY(checked);
        QCOMPARE(OnDisk().Played, 0);
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTRY_VERIFY(form_->Session().ClockRunning());
    }

    // A past day's puzzle names its date and the day it was played, with no streak.
    void aPastDayPlayedLaterNamesBoth() {
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QSKIP("Wayland: headless weston has no seat, so there is no clipboard");
        const CivilDate today = CivilDateOf(QDate::currentDate());
        const CivilDate past = DateOfDay(DayNumber(today) - 1);
        form_->ShowDailyPuzzle(QDate(past.Year, past.Month, past.Day));
        Solve();
        std::string on = LongDate(today);
        if (today.Year == past.Year)
            on = on.substr(0, on.rfind(' '));
        const QRegularExpression shape(
            QStringLiteral("^Wendlow, %1, played on %2: solved in [0-9]+:[0-9]{2}, no hints$")
                .arg(QRegularExpression::escape(QString::fromStdString(LongDate(past))),
                     QRegularExpression::escape(QString::fromStdString(on))));
        QGuiApplication::clipboard()->clear();
        ActionOf(*form_, "CopyResultAction")->trigger();
        const QString line = QGuiApplication::clipboard()->text();
        QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        QCOMPARE(MarkOf(OnDisk(), past), DayMark::SolvedWithoutHints);
        QCOMPARE(CurrentStreak(OnDisk(), today), 0);
    }

    // Hints that finish the board make no solve: the game counts as played, with no time, and
    // the day's puzzle is marked begun, not solved; there is nothing to share.
    void aGameFinishedByHintsIsNoSolve() {
        const QDate today = QDate::currentDate();
        ActionOf(*form_, "DailyPuzzleAction")->trigger();
        for (int i = 0; i < 3 * BlockCount && !IsSolved(form_->Session().State(), form_->Session().CurrentPuzzle()); ++i)
            ActionOf(*form_, "HintAction")->trigger();
        QVERIFY(IsSolved(form_->Session().State(), form_->Session().CurrentPuzzle()));
        const GameRecord kept = OnDisk();
        QCOMPARE(kept.Played, 1);
        QCOMPARE(kept.Solved, 0);
        QVERIFY(!BestSeconds(kept));
        QCOMPARE(MarkOf(kept, CivilDateOf(today)), DayMark::Unsolved);
        QCOMPARE(CurrentStreak(kept, CivilDateOf(today)), 0);
        QVERIFY(!ActionOf(*form_, "CopyResultAction")->isEnabled());
        QVERIFY(messages_.isEmpty());
    }

    // Another window holds the record: the game does not wait for it. Its results stay in the
    // figures, through New Puzzle's read, and reach the disk once the lock is free, or when the
    // window closes.
    void aResultThatCannotBeWrittenWaits() {
        QLockFile other(folder_->filePath(QStringLiteral("record.lock")));
        QVERIFY(other.lock());
        form_->ShowPuzzle(42);
        DropOn(3, 0);
        QCOMPARE(form_->Record().Played, 1);
        QCOMPARE(OnDisk().Played, 0);
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        QCOMPARE(form_->Record().Played, 1);
        QVERIFY(WasPlayed(form_->Record(), 42));
        DropOn(3, 0);
        QCOMPARE(form_->Record().Played, 2);
        other.unlock();
        QTRY_COMPARE(OnDisk().Played, 2);
        QVERIFY(WasPlayed(OnDisk(), 42));

        QVERIFY(other.lock());
        form_->ShowPuzzle(43);
        DropOn(3, 0);
        other.unlock();
        form_->close();
        // As the program does once the window has gone: one wait for what is left.
        form_->Game().FlushKept(GameController::ExitWaitMs);
        QCOMPARE(OnDisk().Played, 3);
    }

    // A disk full as the window closes: the close names the cause and asks before what the
    // player did is left unwritten (the hook answers Quit).
    void aFullDiskIsSaidAtTheClose() {
        KeptFile::SetDiskSeam([](const QString&) {
            return std::optional<QString>(QStringLiteral("No space left on device"));
        });
        Solve();
        messages_.clear();
        form_->close();
        KeptFile::SetDiskSeam(nullptr);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(QLatin1String("No space left on device")) &&
                     messages_[0].contains(QLatin1String("Retry")),
                 qPrintable(messages_[0]));
    }

    // A record from a newer version of the game: the player is told once, plays on with figures
    // kept in memory, and the file stays exactly as it was.
    void aNewerRecordIsLeftAsItIs() {
        form_.reset();
        GameRecord someone;
        someone.Played = 5;
        const QByteArray newer =
            QByteArray::fromStdString(SerializeRecord(someone))
                .replace("record " + QByteArray::number(RecordFormatVersion),
                         "record " + QByteArray::number(RecordFormatVersion + 1));
        const QString path = RecordStore(folder_->path()).RecordPath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(newer);
        file.close();
        Open();
        QVERIFY2(form_->statusBar()->currentMessage().contains(QLatin1String("newer version")),
                 qPrintable(form_->statusBar()->currentMessage()));
        form_->ShowPuzzle(42);
        form_->statusBar()->clearMessage();
        Solve();
        QVERIFY(!form_->statusBar()->currentMessage().contains(QLatin1String("newer version")));
        QCOMPARE(form_->Record().Played, 1);
        QCOMPARE(form_->Record().Solved, 1);
        form_->close();
        form_.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), newer);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"record.txt"});
    }

    // A damaged record is set aside and told of once; play goes on with a fresh one.
    void aDamagedRecordIsToldOfOnce() {
        form_.reset();
        QFile file(RecordStore(folder_->path()).RecordPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a record at all\n");
        file.close();
        Open();
        QVERIFY(!form_->statusBar()->currentMessage().isEmpty());
        QCOMPARE(form_->Record(), GameRecord());
        DropOn(3, 0);
        QCOMPARE(OnDisk().Played, 1);
        form_.reset();
        Open();
        QCOMPARE(form_->statusBar()->currentMessage(), QString());
    }

    // A folder that cannot be written is a message in the status bar; the game plays on.
    void anUnwritableFolderCostsTheRecordNotTheGame() {
        form_.reset();
        QFile blocker(folder_->filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Below a file no folder can be made, whoever runs the test.
        form_ = std::make_unique<TForm1>();
        form_->Game().OpenRecordIn(folder_->filePath(QStringLiteral("file/record")));
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        DropOn(3, 0);
        QVERIFY(!form_->statusBar()->currentMessage().isEmpty());
        QCOMPARE(form_->Record().Played, 1);
        Solve();
        QCOMPARE(messages_, QStringList{QStringLiteral("Congratualtions, you did it!!")});
    }
};

QTEST_MAIN(PlayerRecordTest)
#include "PlayerRecordTest.moc"
