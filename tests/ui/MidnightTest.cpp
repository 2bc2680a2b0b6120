// SPDX-License-Identifier: GPL-3.0-or-later
// MidnightTest.cpp: the news of a new day, offscreen, on a clock the test sets, in a time zone
// whose clocks skip midnight (the suite runs under TZ=America/Santiago): no news where
// midnight does not exist, news once the date has changed however late the timer is, and a
// puzzle of the day begun before midnight and solved after it counted for its own day.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "WindowPlay.h"
#include "desktop/MessageBox.h"
#include "platform/DragDrop.h"
#include "puzzle/Daily.h"
#include "storage/RecordStore.h"
#include "ui/ResultsPicture.h"
#include "ui/StatisticsDialog.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"

#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

constexpr qint64 Hour = 60 * 60 * 1000;
// In Santiago the clocks go from 23:59:59 on 5 September 2026 to 01:00 on the 6th.
const QDate SkipEve(2026, 9, 5);

} // namespace

class MidnightTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;
    QDateTime now_;

    QTimer* Midnight() const {
        return form_->findChild<QTimer*>(QStringLiteral("MidnightTimer"));
    }
    bool Told() const {
        return form_->statusBar()->currentMessage().contains(
            QLatin1String("new puzzle of the day is ready"));
    }
    void DropOn(int block, int space) { DropBlockOn(*form_, block, space); }

  private slots:
    void initTestCase() {
        QVERIFY2(!QDateTime(SkipEve.addDays(1), QTime(0, 0)).isValid(),
                 "the suite must run where midnight of 6 September 2026 does not exist");
        SetMessageBoxHook([](const QString&, const QString&) {});
    }

    void init() {
        now_ = QDateTime(SkipEve, QTime(12, 0));
        folder_ = std::make_unique<QTemporaryDir>();
        form_ = std::make_unique<TForm1>();
        form_->Game().SetClock([this] { return now_; });
        // The figures are read from the record here; Statistics after a day's solve has its own test.
        ActionOf(*form_, "StatisticsAfterDailyAction")->setChecked(false);
        form_->Game().OpenRecordIn(folder_->path());
        QVERIFY(ShowActive(*form_));
    }

    void cleanup() {
        CancelDrag();
        LetFrameCallbacksArrive();
        form_.reset();
        folder_.reset();
    }

    void cleanupTestCase() { SetMessageBoxHook({}); }

    // The timer aims at the day's first moment, 01:00, twelve hours of real time after noon
    // since the clocks jump an hour; firing early or at noon tells nothing.
    void aSkippedMidnightIsNoNews() {
        QVERIFY(Midnight()->isActive());
        QCOMPARE(qint64(Midnight()->interval()), 12 * Hour);
        form_->DateMayHaveChanged();
        QVERIFY(!Told());
        QCOMPARE(qint64(Midnight()->interval()), 12 * Hour);
        now_ = QDateTime(SkipEve.addDays(1), QTime(1, 0));
        form_->DateMayHaveChanged();
        QVERIFY(Told());
        // From 01:00 to the next midnight, which exists.
        QCOMPARE(qint64(Midnight()->interval()), 23 * Hour);
        form_->statusBar()->clearMessage();
        form_->DateMayHaveChanged();
        QVERIFY2(!Told(), "the same new day told twice");
    }

    // A machine that slept over midnight hears the news when the window is back in use.
    void aSleepOverMidnightIsToldOnReturn() {
        now_ = QDateTime(SkipEve.addDays(2), QTime(9, 30));
        QVERIFY(!Told());
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(form_.get(), &activation);
        QVERIFY(Told());
    }

    // The news ends once the player opens the day's puzzle or another; Statistics' row of days
    // then ends on the new day.
    void theNewsEndsWithTheGameInPlay_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("the day's puzzle") << "DailyPuzzleAction";
        QTest::newRow("a new puzzle") << "NewPuzzleAction";
        QTest::newRow("the built-in puzzle, from a numbered one") << "BuiltInPuzzleAction";
    }
    void theNewsEndsWithTheGameInPlay() {
        QFETCH(QString, action);
        form_->ShowPuzzle(42);
        DropOn(0, form_->Blocks[0]->CorrectSpace);
        const QDate newDay = SkipEve.addDays(2);
        now_ = QDateTime(newDay, QTime(9, 30));
        form_->DateMayHaveChanged();
        QVERIFY(Told());
        ActionOf(*form_, qPrintable(action))->trigger();
        QVERIFY2(!Told(), qPrintable(form_->statusBar()->currentMessage()));
        std::vector<CivilDate> days;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (auto* dialog = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget())) {
                days = dialog->Picture()->Days();
                dialog->reject();
            }
        });
        watcher.start(10);
        ActionOf(*form_, "StatisticsAction")->trigger();
        QCOMPARE(days.size(), size_t(28));
        QVERIFY(days.back() == CivilDateOf(newDay));
    }

    // A clock set back and forward again brings no day that was already seen.
    void aClockSetBackIsNoNewDay() {
        now_ = QDateTime(SkipEve.addDays(-1), QTime(12, 0));
        form_->DateMayHaveChanged();
        now_ = QDateTime(SkipEve, QTime(12, 5));
        form_->DateMayHaveChanged();
        QVERIFY(!Told());
    }

    // Begun on the 24th before midnight and solved on the 25th: the 24th's puzzle, counted for
    // the 24th, as its result line says.
    void aDailyBegunBeforeMidnightCountsForItsDay() {
        const QDate eve(2026, 12, 24);
        now_ = QDateTime(eve, QTime(23, 58));
        form_->ShowDailyPuzzle(eve);
        DropOn(0, form_->Blocks[0]->CorrectSpace);
        now_ = QDateTime(eve.addDays(1), QTime(0, 2));
        form_->DateMayHaveChanged();
        QVERIFY(Told());
        for (int j = 1; j < BlockCount; ++j)
            DropOn(j, form_->Blocks[j]->CorrectSpace);
        QVERIFY(form_->Session().Finished());
        QVERIFY(form_->Session().BegunOn() == std::optional<CivilDate>(CivilDate{2026, 12, 24}));
        form_->Game().WaitForWrites();
        const GameRecord record = RecordStore(folder_->path()).Load().record;
        QCOMPARE(MarkOf(record, {2026, 12, 24}), DayMark::SolvedWithoutHints);
        QVERIFY(record.Days.at(DayNumber({2026, 12, 24})).OnItsDay);
        QCOMPARE(CurrentStreak(record, {2026, 12, 25}), 1);
        QVERIFY2(form_->ResultLine().startsWith(QStringLiteral("Wendlow, 24 December 2026: solved")),
                 qPrintable(form_->ResultLine()));
    }
};

QTEST_MAIN(MidnightTest)
#include "MidnightTest.moc"
