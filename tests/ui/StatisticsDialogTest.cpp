// StatisticsDialogTest.cpp: the statistics dialog shows the record's figures and asks before a
// reset, answered both ways.
#include "ui/StatisticsDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

GameRecord Sample() {
    GameRecord record;
    record.Played = 12345;
    record.Solved = 3;
    record.SolvedWithoutHints = 2;
    record.SolveSeconds = {134, 65, 3723};
    // Two days solved on their days, after a longer streak a first-format record knew.
    record.LongestStreak = 5;
    record.Days[DayNumber({2026, 12, 24})] = {true, true, true, 134, 0};
    record.Days[DayNumber({2026, 12, 25})] = {true, true, true, 65, 1};
    return record;
}

} // namespace

class StatisticsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void figures_data();
    void figures();
    void resetAsksFirst_data();
    void resetAsksFirst();
};

void StatisticsDialogTest::figures_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("todayDay");
    QTest::addColumn<QStringList>("shown");
    // Played, Solved, Solved without hints, Best time, Median time, Current streak, Longest.
    QTest::newRow("the day after the last daily")
        << false << 26 << QStringList{"12,345", "3", "2", "1:05", "2:14", "2", "5"};
    QTest::newRow("a day missed") << false << 27
                                  << QStringList{"12,345", "3", "2", "1:05", "2:14", "0", "5"};
    QTest::newRow("nothing yet") << true << 26 << QStringList{"0", "0", "0", "-", "-", "0", "0"};
}

void StatisticsDialogTest::figures() {
    QFETCH(bool, empty);
    QFETCH(int, todayDay);
    QFETCH(QStringList, shown);
    StatisticsDialog dialog(empty ? GameRecord{} : Sample(), {2026, 12, todayDay});
    const QStringList captions{"Played",      "Solved",         "Solved without hints", "Best time",
                               "Median time", "Current streak", "Longest streak"};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(dialog.Figure(captions[i]), shown[i]);
    dialog.SetRecord(GameRecord{}, {2026, 12, todayDay});
    QCOMPARE(dialog.Figure("Played"), QString("0"));
    QCOMPARE(dialog.Figure("Best time"), QString("-"));
}

void StatisticsDialogTest::resetAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("resets");
    QTest::newRow("yes") << QMessageBox::Yes << 1;
    QTest::newRow("no") << QMessageBox::No << 0;
}

void StatisticsDialogTest::resetAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, resets);
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy resetRequested(&dialog, &StatisticsDialog::resetRequested);

    QString asked;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answerer.stop();
        asked = box->text();
        QVERIFY(box->button(QMessageBox::No) == box->defaultButton());
        box->button(answer)->click();
    });
    answerer.start(10);
    QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
    QVERIFY2(asked.startsWith("Forget every result"), qPrintable(asked));
    QCOMPARE(resetRequested.count(), resets);
    QVERIFY2(dialog.isVisible(), "the dialog stays open to show the figures after a reset");
}

QTEST_MAIN(StatisticsDialogTest)
#include "StatisticsDialogTest.moc"
