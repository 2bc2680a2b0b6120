// SPDX-License-Identifier: GPL-3.0-or-later
// StatisticsAfterDailyTest.cpp: the window, offscreen, on a clock the test sets: after the
// congratulations of a puzzle of the day, today's or a past day's, Statistics opens by itself
// once with the game's line and the time until the next day's puzzle; not after another puzzle,
// not while the setting is off, which is kept, and not again for the game reopened or its solve
// redone.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "WindowPlay.h"
#include "desktop/MessageBox.h"
#include "platform/DragDrop.h"
#include "puzzle/Daily.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Moves.h"
#include "ui/StatisticsDialog.h"
#include "ui/U_Wendlow.h"

#include "FrameCallbacks.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

const QDate Today(2026, 12, 26);

// What the dialog showed as it opened by itself.
struct Seen {
    QString Line;
    QString TimeLeft;
    QString Played;
    QString Solved;
    QString Streak;
    QStringList MessagesBefore; // the boxes shown before it
    bool BoxOpen = false;       // a message box still showing
};

} // namespace

class StatisticsAfterDailyTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;
    QStringList messages_;
    QList<Seen> seen_;
    QTimer watcher_;

    QString SettingsFile() const { return folder_->filePath(QStringLiteral("settings.ini")); }

    // A window on the folder, as the program opens one, at 16:47:57 on the test's day.
    void Open() {
        form_.reset();
        form_ = std::make_unique<TForm1>();
        form_->Game().SetClock([] { return QDateTime(Today, QTime(16, 47, 57)); });
        form_->Game().OpenSettings(std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat));
        form_->Game().OpenRecordIn(folder_->path());
        form_->Game().OpenGamesIn(folder_->path());
        QVERIFY(ShowActive(*form_));
    }

    QAction* Setting() const { return ActionOf(*form_, "StatisticsAfterDailyAction"); }

  private slots:
    void init() {
        messages_.clear();
        seen_.clear();
        SetMessageBoxHook([this](const QString&, const QString& text) { messages_ << text; });
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // Each Statistics that opens is looked at and closed, as the player closes it.
        connect(&watcher_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen_.append({dialog->ResultLineLabel()->isVisible() ? dialog->ResultLineLabel()->text()
                                                                 : QString(),
                          dialog->TimeLeftLabel()->isVisible() ? dialog->TimeLeftLabel()->text()
                                                               : QString(),
                          dialog->Figure("Played"), dialog->Figure("Solved"),
                          dialog->Figure("Current streak"), messages_, [] {
                              for (QWidget* top : QApplication::topLevelWidgets())
                                  if (qobject_cast<QMessageBox*>(top) && top->isVisible())
                                      return true;
                              return false;
                          }()});
            dialog->reject();
        });
        watcher_.start(10);
        Open();
    }

    void cleanup() {
        watcher_.stop();
        watcher_.disconnect();
        CancelDrag();
        LetFrameCallbacksArrive();
        form_.reset();
        folder_.reset();
        SetMessageBoxHook({});
    }

    void opensOnceAfterADaysSolve_data() {
        QTest::addColumn<QString>("puzzle");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("opens");
        QTest::newRow("today's puzzle of the day") << "today" << true << true;
        QTest::newRow("a past day's") << "past" << true << true;
        QTest::newRow("a numbered puzzle") << "numbered" << true << false;
        QTest::newRow("the built-in puzzle") << "built-in" << true << false;
        QTest::newRow("today's, the setting off") << "today" << false << false;
        QTest::newRow("a past day's, the setting off") << "past" << false << false;
    }
    void opensOnceAfterADaysSolve() {
        QFETCH(QString, puzzle);
        QFETCH(bool, on);
        QFETCH(bool, opens);
        if (!on)
            Setting()->trigger();
        QCOMPARE(Setting()->isChecked(), on);
        if (puzzle == "today")
            ActionOf(*form_, "DailyPuzzleAction")->trigger();
        else if (puzzle == "past")
            form_->ShowDailyPuzzle(Today.addDays(-3));
        else if (puzzle == "numbered")
            form_->ShowPuzzle(NumbersOfGrade(Grade::Medium).front());
        SolveByDrops(*form_);
        QVERIFY(form_->Session().Solved());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen_.size(), opens ? 1 : 0);
        if (!opens)
            return;
        const Seen seen = seen_.first();
        QCOMPARE(seen.MessagesBefore, QStringList{QString::fromStdString(SolvedText(0))});
        QVERIFY(!form_->ResultLine().isEmpty());
        QCOMPARE(seen.Line, form_->ResultLine());
        QVERIFY2(seen.Line.startsWith(puzzle == "today" ? "Wendlow, 26 December 2026: solved in"
                                                        : "Wendlow, 23 December 2026, played on 26 December"),
                 qPrintable(seen.Line));
        // The window's clock: 7:12:03 before the next day begins.
        QCOMPARE(seen.TimeLeft, QString("Next puzzle of the day in 7:12:03"));
        // The figures as the record holds them with this game.
        QCOMPARE(seen.Played, QString("1"));
        QCOMPARE(seen.Solved, QString("1 (100 %)"));
        QCOMPARE(seen.Streak, QString(puzzle == "today" ? "1" : "0"));

        // The game's solve taken back and made again: it ended once.
        HistoryOf(*form_)->undo();
        HistoryOf(*form_)->redo();
        QVERIFY(form_->Session().Solved());
        // Reopened in another window, as the next start does, and opened again in this one.
        Open();
        if (puzzle == "today")
            ActionOf(*form_, "DailyPuzzleAction")->trigger();
        else
            form_->ShowDailyPuzzle(Today.addDays(-3));
        QVERIFY(form_->Session().Finished());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen_.size(), 1);
        // The menu's Statistics shows the day's line while its game is in play.
        ActionOf(*form_, "StatisticsAction")->trigger();
        QCOMPARE(seen_.size(), 2);
        QCOMPARE(seen_[1].Line, seen.Line);
        QCOMPARE(seen_[1].TimeLeft, seen.TimeLeft);
    }

    // With the real boxes: the congratulations' box first, and Statistics only once it is closed.
    void afterTheCongratulationsBox() {
        SetMessageBoxHook({});
        QTimer boxes;
        connect(&boxes, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages_ << box->text();
                box->buttons().value(0)->click();
            }
        });
        boxes.start(5);
        ActionOf(*form_, "DailyPuzzleAction")->trigger();
        SolveByDrops(*form_);
        QTRY_COMPARE(seen_.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        boxes.stop();
        QCOMPARE(seen_[0].MessagesBefore, QStringList{QString::fromStdString(SolvedText(0))});
        QVERIFY2(!seen_[0].BoxOpen, "Statistics opened over the congratulations");
        QCOMPARE(messages_.size(), 1);
    }

    // Chosen from the menu, the setting is kept and read by the next window.
    void theSettingIsKept() {
        QVERIFY(Setting()->isChecked());
        Setting()->trigger();
        form_->Game().WaitForWrites(); // written on the keeper's thread
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat)
                     .value("game/statisticsAfterDaily")
                     .toBool(),
                 false);
        Open();
        QVERIFY2(!Setting()->isChecked(), "kept off");
        ActionOf(*form_, "DailyPuzzleAction")->trigger();
        SolveByDrops(*form_);
        QVERIFY(form_->Session().Solved());
        QCOMPARE(seen_.size(), 0);
        Setting()->trigger();
        Open();
        QVERIFY2(Setting()->isChecked(), "kept on again");
    }
};

QTEST_MAIN(StatisticsAfterDailyTest)
#include "StatisticsAfterDailyTest.moc"
