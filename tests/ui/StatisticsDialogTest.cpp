// StatisticsDialogTest.cpp: the statistics dialog shows the record's figures, each read with its
// caption, asks before a reset, answered both ways, and never resets on Enter.
#include "ui/StatisticsDialog.h"

#include "ui/ResultsPicture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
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

// Every name in the accessibility tree below `iface`.
void CollectNames(QAccessibleInterface* iface, QStringList& names) {
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        CollectNames(iface->child(i), names);
}

QStringList NamesIn(QWidget* widget) {
    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(widget), names);
    return names;
}

} // namespace

class StatisticsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void figures_data();
    void figures();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void figuresReadWithCaptions();
    void enterNeverResets_data();
    void enterNeverResets();
};

void StatisticsDialogTest::figures_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("todayDay");
    QTest::addColumn<QStringList>("shown");
    // Played, Solved, Solved without hints, Best time, Median time, Current streak, Longest.
    QTest::newRow("the day after the last daily")
        << false << 26 << QStringList{"12,345", "0 %", "2", "1:05", "2:14", "2", "5"};
    QTest::newRow("a day missed") << false << 27
                                  << QStringList{"12,345", "0 %", "2", "1:05", "2:14", "0", "5"};
    QTest::newRow("nothing yet") << true << 26 << QStringList{"0", "-", "0", "-", "-", "0", "0"};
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
    // Solved is the share of the games played, rounded down.
    GameRecord six;
    six.Played = 6;
    six.Solved = 5;
    dialog.SetRecord(six, {2026, 12, todayDay});
    QCOMPARE(dialog.Figure("Solved"), QString("83 %"));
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

// Each figure is one object that reads its caption and its value, and reads the new value after a
// reset. (Qt tells readers of a changed name only over a real accessibility bus, which the
// offscreen platform has not; the label's own change of text is what tells them.)
void StatisticsDialogTest::figuresReadWithCaptions() {
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList before = NamesIn(&dialog);
    for (const char* figure : {"Played: 12,345", "Solved: 0 %", "Solved without hints: 2",
                               "Best time: 1:05", "Median time: 2:14", "Current streak: 2",
                               "Longest streak: 5",
                               // the picture beside them: 2:14, 1:05 and 1:02:03
                               "under 1 minute: 0", "1-2 minutes: 1", "2-5 minutes: 1",
                               "5-10 minutes: 0", "10 minutes or more: 1"})
        QVERIFY2(before.count(figure) == 1, qPrintable(before.join(" | ")));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(label->geometry().right() < dialog.Picture()->geometry().left(),
                 qPrintable(label->text() + " is not beside the picture"));

    dialog.SetRecord(GameRecord{}, {2026, 12, 26});
    const QStringList after = NamesIn(&dialog);
    for (const char* figure : {"Played: 0", "Solved: -", "Solved without hints: 0", "Best time: -",
                               "Median time: -", "Current streak: 0", "Longest streak: 0",
                               "1-2 minutes: 0", "10 minutes or more: 0"})
        QVERIFY2(after.count(figure) == 1, qPrintable(after.join(" | ")));
    QVERIFY2(!after.contains("Played: 12,345"), "a reader still hears the figure before the reset");
}

void StatisticsDialogTest::enterNeverResets_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("as it opens") << QString();
    QTest::newRow("on Reset") << QString("Reset");
    QTest::newRow("on Close") << QString("Close");
}

void StatisticsDialogTest::enterNeverResets() {
    QFETCH(QString, focus);
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy resetRequested(&dialog, &StatisticsDialog::resetRequested);
    if (!focus.isEmpty()) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text().remove('&').startsWith(focus))
                button->setFocus();
        QVERIFY(QApplication::focusWidget());
        QVERIFY(qobject_cast<QAbstractButton*>(QApplication::focusWidget())
                    ->text().remove('&').startsWith(focus));
    }

    bool asked = false;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::No)->click();
        }
    });
    answerer.start(10);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY2(!asked, "Enter asked to forget every result");
    QCOMPARE(resetRequested.count(), 0);
    QVERIFY2(!dialog.isVisible(), "Enter closes the dialog");
}

QTEST_MAIN(StatisticsDialogTest)
#include "StatisticsDialogTest.moc"
