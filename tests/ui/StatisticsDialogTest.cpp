// SPDX-License-Identifier: GPL-3.0-or-later
// StatisticsDialogTest.cpp: the statistics dialog shows the record's figures, each read with its
// caption, asks before a reset, answered both ways, and never resets on Enter; after a puzzle of
// the day it shows the game's line to copy and counts down to the next day's puzzle, on a clock
// the test sets, in a time zone whose clocks skip midnight (TZ=America/Santiago).
#include "ui/StatisticsDialog.h"

#include "play/LocalDate.h"
#include "ui/ResultsPicture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Drives the statistics dialog with one sample record and an empty one, checking its figures, what
// accessibility reads of them, and the two ways in which a reset could begin: a click and the
// Enter key. The figures depend on the day given as today as well as on the record, so each dialog
// is built with a fixed date. Where a message box may open, a timer started beforehand answers it,
// because the click or key press does not return while the box is open. The metatype lets a test
// table hold the answer to press.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

GameRecord Sample() {
    GameRecord record;
    record.Played = 12345;
    record.Solved = 3;
    record.SolvedWithoutHints = 2;
    record.SolveSeconds = {134, 65, 3723};
    record.GradeBestSeconds = {std::nullopt, 134, 3723};
    // Two days solved on their days, after a longer streak a first-format record knew.
    record.LongestStreak = 5;
    record.Days[DayNumber({2026, 12, 24})] = {true, true, true, 134, 0};
    record.Days[DayNumber({2026, 12, 25})] = {true, true, true, 65, 1};
    return record;
}

// Every name in the accessibility tree below `iface`.
void CollectNames(QAccessibleInterface* iface, QStringList& names) {
    // A parent's name comes before its children's, and repeated names are kept, so a caller can
    // count how often one is read.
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
    void readOnceAsItOpens();
    void enterNeverResets_data();
    void enterNeverResets();
    void timeLeft_data();
    void timeLeft();
    void timeLeftReadOnceAMinute();
    void copyResult();
    void dayEndOnlyWhenAsked();
};

void StatisticsDialogTest::figures_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("todayDay");
    QTest::addColumn<QStringList>("shown");
    // Played, Solved, Solved without hints, Best time, of Easy, Medium and Hard, Median time,
    // Current streak, Longest.
    QTest::newRow("the day after the last daily")
        << false << 26
        << QStringList{"12,345", "3 (0 %)", "2", "1:05", "-", "2:14", "1:02:03", "2:14", "2", "5"};
    QTest::newRow("a day missed")
        << false << 27
        << QStringList{"12,345", "3 (0 %)", "2", "1:05", "-", "2:14", "1:02:03", "2:14", "0", "5"};
    QTest::newRow("nothing yet")
        << true << 26 << QStringList{"0", "0", "0", "-", "-", "-", "-", "-", "0", "0"};
}

void StatisticsDialogTest::figures() {
    QFETCH(bool, empty);
    QFETCH(int, todayDay);
    QFETCH(QStringList, shown);
    StatisticsDialog dialog(empty ? GameRecord{} : Sample(), {2026, 12, todayDay});
    const QStringList captions{"Played",          "Solved",           "Solved without hints",
                               "Best time",       "Best time, Easy",  "Best time, Medium",
                               "Best time, Hard", "Median time",      "Current streak",
                               "Longest streak"};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(dialog.Figure(captions[i]), shown[i]);
    dialog.SetRecord(GameRecord{}, {2026, 12, todayDay});
    QCOMPARE(dialog.Figure("Played"), QString("0"));
    QCOMPARE(dialog.Figure("Best time"), QString("-"));
    QCOMPARE(dialog.Figure("Best time, Hard"), QString("-"));
    // Solved is the count, with its share of the games played rounded down.
    GameRecord six;
    six.Played = 6;
    six.Solved = 5;
    dialog.SetRecord(six, {2026, 12, todayDay});
    QCOMPARE(dialog.Figure("Solved"), QString("5 (83 %)"));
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

    // Stays empty if no box ever opens, which then fails the check of its text.
    QString asked;
    QTimer answerer;
    // Runs inside the message box's own event loop. Ticks that come before the box is up do
    // nothing and the timer tries again.
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click, so that no later tick answers a second time.
        answerer.stop();
        asked = box->text();
        // No has to be the default button, so that Enter pressed in the box keeps the record.
        QVERIFY(box->button(QMessageBox::No) == box->defaultButton());
        box->button(answer)->click();
    });
    // Must start before the click below, which returns only once the box has been answered.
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
    for (const char* figure : {"Played: 12,345", "Solved: 3 (0 %)", "Solved without hints: 2",
                               "Best time: 1:05", "Best time, Easy: -", "Best time, Medium: 2:14",
                               "Best time, Hard: 1:02:03", "Median time: 2:14", "Current streak: 2",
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
    for (const char* figure : {"Played: 0", "Solved: 0", "Solved without hints: 0", "Best time: -",
                               "Best time, Medium: -", "Best time, Hard: -", "Median time: -", "Current streak: 0", "Longest streak: 0",
                               "1-2 minutes: 0", "10 minutes or more: 0"})
        QVERIFY2(after.count(figure) == 1, qPrintable(after.join(" | ")));
    QVERIFY2(!after.contains("Played: 12,345"), "a reader still hears the figure before the reset");
}

// A reader hears the dialog's description as it opens: the figures, each caption once, then the
// chart and its legend; the captions beside the figures are no second reading of them.
void StatisticsDialogTest::readOnceAsItOpens() {
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString told = dialog.accessibleDescription();
    QVERIFY2(told.startsWith("Played: 12,345. Solved: 3 (0 %). Solved without hints: 2. Best time: 1:05. "
                             "Best time, Easy: -. Best time, Medium: 2:14. Best time, Hard: 1:02:03. "
                             "Median time: 2:14. Current streak: 2. Longest streak: 5. "),
             qPrintable(told));
    for (const char* caption : {"Played: ", "Best time: ", "Current streak: ", "under 1 minute: "})
        QVERIFY2(told.count(caption) == 1, qPrintable(QString("%1 in %2").arg(caption, told)));
    QVERIFY2(told.indexOf("Longest streak") < told.indexOf("1-2 minutes: 1") &&
                 told.indexOf("1-2 minutes: 1") < told.indexOf("filled circle"),
             qPrintable(told));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().endsWith(':'))
            QVERIFY2(QAccessible::queryAccessibleInterface(label)->state().invisible,
                     qPrintable(label->text()));
    // A reset changes what it says.
    dialog.SetRecord(GameRecord{}, {2026, 12, 26});
    QVERIFY2(dialog.accessibleDescription().startsWith("Played: 0. Solved: 0. "),
             qPrintable(dialog.accessibleDescription()));
    // The day's end comes first.
    dialog.ShowDayEnd("a line", [] { return QDateTime(QDate(2026, 12, 26), QTime(18, 0)); });
    QVERIFY2(dialog.accessibleDescription().startsWith(
                 "a line. Next puzzle of the day in 6:00:00. Played: 0. "),
             qPrintable(dialog.accessibleDescription()));
}

void StatisticsDialogTest::enterNeverResets_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("as it opens") << QString();
    QTest::newRow("on Reset") << QString("Reset");
    QTest::newRow("on Close") << QString("Close");
    QTest::newRow("on Copy Result") << QString("Copy Result");
}

void StatisticsDialogTest::enterNeverResets() {
    QFETCH(QString, focus);
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    const QString line = "Wendlow, 26 December 2026: solved in 2:14, no hints. Streak 3";
    dialog.ShowDayEnd(line, [] { return QDateTime(QDate(2026, 12, 26), QTime(18, 0)); });
    QGuiApplication::clipboard()->setText("before");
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
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QVERIFY2(!dialog.isVisible(), "Enter closes the dialog");
}

void StatisticsDialogTest::timeLeft_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("shown");
    const QDate day(2026, 12, 26);
    QTest::newRow("an afternoon") << QDateTime(day, QTime(16, 47, 57)) << "7:12:03";
    // Part of a second left over counts as a whole one.
    QTest::newRow("within a second")
        << QDateTime(day, QTime(16, 47, 57, 1)) << "7:12:03";
    QTest::newRow("just after midnight") << QDateTime(day, QTime(0, 0)) << "24:00:00";
    QTest::newRow("the last second") << QDateTime(day, QTime(23, 59, 59)) << "0:00:01";
    // In Santiago the clocks go from 23:59:59 on 5 September 2026 to 01:00 on the 6th, so the
    // next day begins an hour after 23:00; from 2 to 5 April they turn back an hour at midnight.
    QTest::newRow("before a skipped midnight")
        << QDateTime(QDate(2026, 9, 5), QTime(23, 0)) << "1:00:00";
    QTest::newRow("a day with an hour twice")
        << QDateTime(QDate(2026, 4, 4), QTime(12, 0)) << "13:00:00";
}

void StatisticsDialogTest::timeLeft() {
    QFETCH(QDateTime, now);
    QFETCH(QString, shown);
    StatisticsDialog dialog(Sample(), CivilDateOf(now.date()));
    dialog.ShowDayEnd("a line", [&] { return now; });
    QVERIFY(dialog.TimeLeftLabel()->isVisibleTo(&dialog));
    QCOMPARE(dialog.TimeLeftLabel()->text(), "Next puzzle of the day in " + shown);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog.TimeLeftLabel());
    QCOMPARE(iface->text(QAccessible::Name), "Next puzzle of the day in " + shown);
    // Counting down: the timer aims at the next whole second of the time left.
    auto* tick = dialog.findChild<QTimer*>("CountdownTimer");
    QVERIFY(tick && tick->isActive());
    QCOMPARE(tick->interval(), now.time().msec() == 0 ? 1000 : 1000 - now.time().msec());
}

// The time left changes each second; readers are told it as the dialog opens, then once as each
// minute begins, and once as the next day's puzzle comes. (Offscreen Qt sends no events to a
// reader; the name is what a reader is told, and a label with a name of its own tells nothing as
// its text changes.)
void StatisticsDialogTest::timeLeftReadOnceAMinute() {
    QDateTime now(QDate(2026, 12, 26), QTime(23, 57, 58));
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.ShowDayEnd("a line", [&] { return now; });
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog.TimeLeftLabel());
    QStringList shown{dialog.TimeLeftLabel()->text()}, told{iface->text(QAccessible::Name)};
    for (int second = 0; second < 125; ++second) {
        now = now.addSecs(1);
        dialog.ShowTimeLeft();
        shown << dialog.TimeLeftLabel()->text();
        if (iface->text(QAccessible::Name) != told.last())
            told << iface->text(QAccessible::Name);
    }
    QCOMPARE(shown.size(), 126);
    QCOMPARE(shown[1], QString("Next puzzle of the day in 0:02:01"));
    QCOMPARE(shown[121], QString("Next puzzle of the day in 0:00:01"));
    QCOMPARE(told, (QStringList{"Next puzzle of the day in 0:02:02",
                                "Next puzzle of the day in 0:02:00",
                                "Next puzzle of the day in 0:01:00",
                                "A new puzzle of the day is ready"}));
    for (int i = 122; i < shown.size(); ++i)
        QCOMPARE(shown[i], QString("A new puzzle of the day is ready"));
    QVERIFY2(!dialog.findChild<QTimer*>("CountdownTimer")->isActive(), "nothing left to count");
}

void StatisticsDialogTest::copyResult() {
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    const QString line = "Wendlow, 25 December 2026, played on 26 December: solved in 2:14, 1 hint";
    dialog.ShowDayEnd(line, [] { return QDateTime(QDate(2026, 12, 26), QTime(9, 0)); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.ResultLineLabel()->text(), line);
    QVERIFY(dialog.ResultLineLabel()->isVisible());
    QVERIFY(NamesIn(&dialog).contains(line));
    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(dialog.CopyResultButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    QVERIFY2(dialog.isVisible(), "copying leaves the dialog open");
    QVERIFY2(NamesIn(&dialog).contains("Copied"), "the button says the line was copied");
    // Beside Close, in the same row of buttons.
    auto* close = qobject_cast<QAbstractButton*>(
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close));
    QCOMPARE(dialog.CopyResultButton()->parentWidget(), close->parentWidget());
    QCOMPARE(dialog.CopyResultButton()->geometry().center().y(), close->geometry().center().y());
}

void StatisticsDialogTest::dayEndOnlyWhenAsked() {
    StatisticsDialog dialog(Sample(), {2026, 12, 26});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* part : {static_cast<QWidget*>(dialog.ResultLineLabel()),
                          static_cast<QWidget*>(dialog.TimeLeftLabel()),
                          static_cast<QWidget*>(dialog.CopyResultButton())}) {
        QVERIFY(!part->isVisible());
        // Hidden from readers too, as from the eye.
        QVERIFY(QAccessible::queryAccessibleInterface(part)->state().invisible);
    }
    QVERIFY(!dialog.findChild<QTimer*>("CountdownTimer")->isActive());
}

QTEST_MAIN(StatisticsDialogTest)
#include "StatisticsDialogTest.moc"
