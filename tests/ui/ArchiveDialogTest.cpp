// SPDX-License-Identifier: GPL-3.0-or-later
// ArchiveDialogTest.cpp: the archive opens on today with the keyboard in the calendar, moves by
// keys within the first day and today, opens a day by Enter or a double-click, marks the days,
// reads its lines to a screen reader, and opens from the window's Game menu.
#include "ui/ArchiveDialog.h"
#include "WindowActions.h"

#include "puzzle/Daily.h"
#include "puzzle/Progress.h"
#include "ui/DayMarks.h"
#include "ui/MarkLegend.h"
#include "ui/U_Wendlow.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenuBar>
#include <QTableView>
#include <QtTest>

namespace {

// A fixed day in place of the machine's clock, so that the expected month counts and the last
// choosable day hold whenever the test runs.
const QDate Today(2026, 12, 25);

// Builds the record behind the dialog's lines and marks. Three December days count as solved (24,
// 23 and 1) and one in November (25); the month totals expected below depend on these rows.
GameRecord Sample() {
    GameRecord record;
    auto day = [&](int month, int d, DayResult result) {
        record.Days[DayNumber({2026, month, d})] = result;
    };
    // The fourth value is seconds and the fifth is hints: 134 reads as 2:14 with no hints, and 65
    // on the next line as 1:05 with 1 hint.
    day(12, 24, {true, true, true, 134, 0});
    day(12, 23, {true, true, true, 65, 1});
    // Only the first flag is set and 8 hints are recorded, so this day is left out of the month's
    // solved count.
    day(12, 22, {true, false, false, 0, 8});
    // The entry exists with nothing set, which reads as "begun, not solved". A day with no entry
    // at all, such as the 25th, reads as "not played".
    day(12, 18, {false, false, false, 0, 0});
    day(12, 1, {true, true, true, 400, 3});
    day(11, 25, {true, true, true, 50, 0});
    return record;
}

// The calendar's cell that shows `day` of the month on the page (unique for days 10 to 28).
QRect CellOf(QCalendarWidget* calendar, int day) {
    // Returns a rectangle in the view's viewport coordinates, so it fits mouse events sent to the
    // viewport and pictures grabbed from it. The day must be on the page now shown; without a
    // match the result is a null rectangle.
    auto* view = calendar->findChild<QTableView*>();
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            // Row 0 is passed over because QCalendarWidget's model keeps the weekday names there
            // when its horizontal header is shown. The scan runs row by row and the first match
            // wins.
            if (row > 0 && model->data(index).toInt() == day)
                return view->visualRect(index);
        }
    return QRect();
}

// "23 December 2026 - puzzle N - " and `result`, N being that day's number.
QString Line(const QDate& date, const char* result) {
    // The number is computed here, while the rows for 24 and 25 December and 1 January spell
    // theirs out, so those rows also catch a change in the numbering.
    return QString::fromStdString(LongDate({date.year(), date.month(), date.day()})) +
           " - puzzle " +
           QString::fromStdString(GroupedNumber(DailyPuzzleNumber({date.year(), date.month(), date.day()}))) +
           " - " + result;
}

// QCalendarWidget draws its days in an inner table view, which it does not expose, so the view is
// looked up by type.
QWidget* CalendarView(QCalendarWidget* calendar) {
    return calendar->findChild<QTableView*>();
}

} // namespace

class ArchiveDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ArchiveDialog> dialog_;

    // Sends keys to whatever widget has the focus, as a user's keyboard would, and looks it up
    // again for each press. It therefore also relies on the dialog having put the focus in the
    // calendar.
    void Press(int key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }

  private slots:
    // The order matters: the window must be shown and exposed before it can be made active, and
    // without an active window there is no focus widget for Press() to type into.
    void init() {
        dialog_ = std::make_unique<ArchiveDialog>(Sample(), Today);
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
        QApplication::setActiveWindow(dialog_.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }
    // Also runs after a test that has already reset the pointer, which is harmless on an empty
    // unique_ptr.
    void cleanup() { dialog_.reset(); }

    void opensOnTodayWithFocus() {
        QCOMPARE(dialog_->ChosenDate(), Today);
        QVERIFY2(dialog_->Calendar()->hasFocus(),
                 qPrintable(QApplication::focusWidget()
                                ? QApplication::focusWidget()->metaObject()->className()
                                : QString("nothing")));
        QCOMPARE(dialog_->DayLine()->text(),
                 QString("25 December 2026 - puzzle 30,614 - not played"));
        QCOMPARE(dialog_->MonthLine()->text(), QString("December 2026: 3 of 25 days solved"));
        QCOMPARE(dialog_->Calendar()->minimumDate(), QDate(2026, 1, 1));
        QCOMPARE(dialog_->Calendar()->maximumDate(), Today.addDays(1));
    }

    void keysMoveThroughDays_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QString>("dayLine");
        QTest::addColumn<QString>("monthLine");
        const QString december = "December 2026: 3 of 25 days solved";
        QTest::newRow("Left: yesterday")
            << QList<int>{Qt::Key_Left} << QDate(2026, 12, 24)
            << "24 December 2026 - puzzle 76,779 - solved in 2:14, no hints" << december;
        QTest::newRow("Left twice: hints")
            << QList<int>{Qt::Key_Left, Qt::Key_Left} << QDate(2026, 12, 23)
            << Line(QDate(2026, 12, 23), "solved in 1:05, 1 hint")
            << december;
        QTest::newRow("Up: a week before")
            << QList<int>{Qt::Key_Up} << QDate(2026, 12, 18)
            << Line(QDate(2026, 12, 18), "begun, not solved")
            << december;
        QTest::newRow("Page Up: the month before")
            << QList<int>{Qt::Key_PageUp} << QDate(2026, 11, 25)
            << Line(QDate(2026, 11, 25), "solved in 0:50, no hints")
            << "November 2026: 1 of 30 days solved";
        QTest::newRow("Page Up and Down: back")
            << QList<int>{Qt::Key_PageUp, Qt::Key_PageDown} << Today
            << "25 December 2026 - puzzle 30,614 - not played" << december;
        QTest::newRow("Right: tomorrow, as --daily opens it")
            << QList<int>{Qt::Key_Right} << Today.addDays(1)
            << Line(Today.addDays(1), "not played") << december;
        QTest::newRow("Right twice: no day after tomorrow")
            << QList<int>{Qt::Key_Right, Qt::Key_Right} << Today.addDays(1)
            << Line(Today.addDays(1), "not played") << december;
        QTest::newRow("Down and Page Down: none after tomorrow either")
            << QList<int>{Qt::Key_Down, Qt::Key_PageDown} << Today.addDays(1)
            << Line(Today.addDays(1), "not played") << december;
        QList<int> pastTheFirst(13, Qt::Key_PageUp);
        pastTheFirst << Qt::Key_Left << Qt::Key_Up;
        QTest::newRow("nothing before the first day")
            << pastTheFirst << QDate(2026, 1, 1) << "1 January 2026 - puzzle 1 - not played"
            << "January 2026: 0 of 31 days solved";
    }

    void keysMoveThroughDays() {
        QFETCH(QList<int>, keys);
        QFETCH(QDate, chosen);
        QFETCH(QString, dayLine);
        QFETCH(QString, monthLine);
        for (int key : keys)
            Press(key);
        QCOMPARE(dialog_->ChosenDate(), chosen);
        QCOMPARE(dialog_->DayLine()->text(), dayLine);
        QCOMPARE(dialog_->MonthLine()->text(), monthLine);
        // Moving about must not close the dialog; that is left to Enter or a double-click.
        QVERIFY(dialog_->isVisible());
    }

    // A day after tomorrow is never chosen, by the program or by a double-click.
    void laterDaysNotChoosable() {
        QSignalSpy opened(dialog_.get(), &ArchiveDialog::dayOpened);
        dialog_->Calendar()->setSelectedDate(QDate(2026, 12, 27));
        QVERIFY(dialog_->ChosenDate() <= Today.addDays(1));
        QTest::mouseDClick(CalendarView(dialog_->Calendar())->findChild<QWidget*>("qt_scrollarea_viewport"),
                           Qt::LeftButton, {}, CellOf(dialog_->Calendar(), 28).center());
        QCOMPARE(opened.count(), 0);
        QVERIFY(dialog_->isVisible());
        QVERIFY(dialog_->ChosenDate() <= Today.addDays(1));
    }

    // Both rows aim at 22 December, so one set of checks serves the keyboard and the mouse.
    void enterOrDoubleClickOpensTheDay_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void enterOrDoubleClickOpensTheDay() {
        QFETCH(bool, doubleClick);
        QSignalSpy opened(dialog_.get(), &ArchiveDialog::dayOpened);
        if (doubleClick) {
            QWidget* viewport = CalendarView(dialog_->Calendar())->findChild<QWidget*>("qt_scrollarea_viewport");
            const QPoint at = CellOf(dialog_->Calendar(), 22).center();
            // The single click selects the day before the double-click opens it, and must not
            // itself open anything: the count below allows one signal in all.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        } else {
            // Three days back from the 25th is the 22nd, the day the mouse row clicks.
            Press(Qt::Key_Left, 3);
            Press(Qt::Key_Return);
        }
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toDate(), QDate(2026, 12, 22));
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QCOMPARE(dialog_->ChosenDate(), QDate(2026, 12, 22));
        QVERIFY(!dialog_->isVisible());
    }

    // The chosen day's line is a label a reader reads, and follows the day; the calendar and the
    // legend read in words.
    void readerHearsTheDay() {
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(dialog_->DayLine());
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), dialog_->DayLine()->text());
        Press(Qt::Key_Left);
        QCOMPARE(line->text(QAccessible::Name),
                 QString("24 December 2026 - puzzle 76,779 - solved in 2:14, no hints"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog_->MonthLine())->text(QAccessible::Name),
                 QString("December 2026: 3 of 25 days solved"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog_->Calendar())->text(QAccessible::Name),
                 QString("Puzzles of the day"));

        QStringList legend;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(dialog_.get());
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            if (iface->text(QAccessible::Name) == "Marks")
                for (int i = 0; i < iface->childCount(); ++i)
                    legend << iface->child(i)->text(QAccessible::Name);
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        walk(root);
        QCOMPARE(legend, (QStringList{"filled circle: solved without hints",
                                      "ring: solved with hints",
                                      "bar: begun or finished by hints, not solved",
                                      "empty square: not played"}));
    }

    // Each day's mark is drawn under its number: ink in a disc's middle, none in a ring's or on
    // a day not played.
    void daysMarked() {
        QWidget* viewport = CalendarView(dialog_->Calendar())->findChild<QWidget*>("qt_scrollarea_viewport");
        const QImage image = viewport->grab().toImage();
        // Cell rectangles are in logical pixels and the image in device pixels, so positions are
        // multiplied by this ratio: a centre at x = 50 is read at 100 when the ratio is 2.
        const qreal dpr = image.devicePixelRatio();
        const QRgb ink = dialog_->Calendar()->palette().color(QPalette::Text).rgb();
        auto markCentre = [&](int day) {
            const QPointF centre = CalendarMarkBox(CellOf(dialog_->Calendar(), day),
                                                   dialog_->Calendar()->fontMetrics().height())
                                       .center();
            return image.pixel(int(centre.x() * dpr), int(centre.y() * dpr));
        };
        // The days sampled leave out the 25th, which is selected and may be painted in other
        // colours than the plain cells.
        QCOMPARE(markCentre(24), ink);          // solved without hints
        QVERIFY(markCentre(23) != ink);         // a ring: its middle is bare
        QVERIFY(markCentre(21) != ink);         // not played
        QCOMPARE(markCentre(18), ink);          // begun: the bar crosses the middle
    }

    // Days after tomorrow have no puzzle to open: their numbers are in the disabled text
    // colour, neither the ink of a day that can be chosen nor the weekend's red. Every day that
    // can be chosen, tomorrow and the month before's on the page, shows as one.
    void daysDrawnAsTheyCanBeChosen() {
        QCalendarWidget* calendar = dialog_->Calendar();
        QWidget* viewport = CalendarView(calendar)->findChild<QWidget*>("qt_scrollarea_viewport");
        const QImage image = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        const QColor ink = calendar->palette().color(QPalette::Text);
        const QColor unavailable = calendar->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(ink.rgb() != unavailable.rgb());
        struct Inks {
            int Ink = 0, Unavailable = 0, Red = 0;
        };
        auto inksOf = [&](int day) {
            Inks inks;
            const QRect cell = CellOf(calendar, day);
            for (int y = int(cell.top() * dpr); y < int((cell.bottom() + 1) * dpr); ++y)
                for (int x = int(cell.left() * dpr); x < int((cell.right() + 1) * dpr); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    inks.Ink += c.rgb() == ink.rgb();
                    inks.Unavailable += c.rgb() == unavailable.rgb();
                    inks.Red += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
                }
            return inks;
        };
        // 26 and 27 December 2026 are a Saturday and a Sunday, 28 a Monday; 21 a Monday of the
        // archive, for the measure.
        for (int day : {27, 28}) {
            const Inks later = inksOf(day);
            QVERIFY2(later.Unavailable > 0, qPrintable(QString::number(day)));
            QCOMPARE(later.Ink, 0);
            QCOMPARE(later.Red, 0);
        }
        const Inks past = inksOf(21);
        QVERIFY(past.Ink > 0);
        QCOMPARE(past.Unavailable, 0);
        // The page's first row begins in November, whose days all have their puzzles.
        auto* view = calendar->findChild<QTableView*>();
        QAbstractItemModel* model = view->model();
        int november = 0;
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(1, col);
            if (model->data(index).toInt() < 20)
                continue;
            ++november;
            // Its number's darkest pixel is as dark as the ink, far darker than the grey.
            const QRect cell = view->visualRect(index);
            int darkest = 255;
            for (int y = int(cell.top() * dpr); y < int((cell.bottom() + 1) * dpr); ++y)
                for (int x = int(cell.left() * dpr); x < int((cell.right() + 1) * dpr); ++x)
                    darkest = std::min(darkest, image.pixelColor(x, y).value());
            QVERIFY2(darkest < (ink.value() + unavailable.value()) / 2,
                     qPrintable(QStringLiteral("%1 November is drawn as a day that cannot be chosen")
                                    .arg(model->data(index).toInt())));
        }
        QVERIFY(november > 0);
        const Inks tomorrow = inksOf(26);
        QVERIFY2(tomorrow.Red > 0, "tomorrow, a Saturday, is not in the weekend's red");
        QCOMPARE(tomorrow.Unavailable, 0);
    }

    // A day's mark stands at least a third of its cell's height, under the number.
    void marksAreAThirdOfTheCell() {
        QCalendarWidget* calendar = dialog_->Calendar();
        QWidget* viewport = CalendarView(calendar)->findChild<QWidget*>("qt_scrollarea_viewport");
        const QImage image = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        const QColor ink = calendar->palette().color(QPalette::Text);
        const int line = calendar->fontMetrics().height();
        for (int day : {24, 18}) { // a disc, a bar
            const QRect cell = CellOf(calendar, day);
            const QRectF box = CalendarMarkBox(cell, line);
            QVERIFY2(box.height() >= cell.height() / 3.0, qPrintable(QString::number(day)));
            // Below the digits, which sit on the baseline of the number's line.
            QVERIFY(box.top() >= cell.top() + cell.height() / 2.0 + line / 2.0 -
                                     calendar->fontMetrics().descent());
            QVERIFY(box.bottom() <= cell.bottom() + 1);
            // The ink across the box's middle row: as wide as the box, less its antialiased
            // edge, both for the disc and the bar.
            int inked = 0;
            const int y = int(box.center().y() * dpr);
            for (int x = int(cell.left() * dpr); x < int((cell.right() + 1) * dpr); ++x)
                inked += image.pixel(x, y) == ink.rgb();
            QVERIFY2(inked / dpr >= cell.height() / 3.0 - 2,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(day).arg(inked).arg(cell.height())));
        }
    }

    // The legend's line for a day not played shows the empty square of the row of days, apart
    // from the line above it.
    void legendShowsTheEmptySquare() {
        MarkLegend* legend = dialog_->findChild<MarkLegend*>();
        QVERIFY(legend);
        const QImage image = legend->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        const QList<AccessiblePart> parts = legend->AccessibleParts();
        QCOMPARE(parts.size(), 4);
        const QColor edge = legend->palette().color(QPalette::Mid);
        const QColor face = legend->palette().color(QPalette::Base);
        QVERIFY(edge.rgb() != legend->palette().color(QPalette::Window).rgb());
        auto count = [&](const QRect& entry, const QColor& colour) {
            // The symbol's room: the square at the entry's left, as high as the entry.
            int n = 0;
            for (int y = int(entry.top() * dpr); y < int((entry.bottom() + 1) * dpr); ++y)
                for (int x = int(entry.left() * dpr); x < int((entry.left() + entry.height()) * dpr); ++x)
                    n += image.pixel(x, y) == colour.rgb();
            return n;
        };
        const QRect notPlayed = parts[3].Rect;
        QVERIFY(count(notPlayed, edge) >= 4 * (notPlayed.height() * 6 / 10) * dpr - 8);
        QVERIFY(count(notPlayed, face) > 0);
        QCOMPARE(count(parts[2].Rect, edge), 0); // the bar's line has no square
    }

    // Game > Archive... (Ctrl+Shift+D) beside Puzzle of the Day, and the day chosen there opens.
    void openedFromTheWindow() {
        // The dialog made by init() is set to the fixed Today; from here on the window opens its
        // own, which goes by the machine's clock.
        dialog_.reset();
        // The test opens yesterday's puzzle, so yesterday must not fall before 1 January 2026. The
        // earliest clock day that works is 2 January.
        if (QDate::currentDate() <= QDate(2026, 1, 1))
            QSKIP("the machine's clock reads a day before the second puzzle of the day");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(ActionOf(form, "ArchiveAction")->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
        QVERIFY(form.menuBar()->actions().first()->menu()->actions().contains(ActionOf(form, "ArchiveAction")));
        const auto choose = [&](QList<int> keys) {
            bool seen = false;
            // Queued before the action is triggered, because trigger() does not return until the
            // modal dialog closes; the timer then fires inside the dialog's own event loop.
            QTimer::singleShot(0, this, [&] {
                auto* archive = qobject_cast<ArchiveDialog*>(QApplication::activeModalWidget());
                QVERIFY(archive);
                seen = true;
                for (int key : keys)
                    QTest::keyClick(archive->Calendar()->focusProxy(), Qt::Key(key));
                // Closes the dialog if the keys left it open, since trigger() would otherwise
                // never return and the test would hang.
                if (archive->isVisible())
                    archive->reject();
            });
            ActionOf(form, "ArchiveAction")->trigger();
            // Fails when the action opened no archive, in which case the key presses never took
            // place.
            QVERIFY(seen);
        };
        // Escape must leave the window on the built-in puzzle it started with.
        choose({Qt::Key_Escape});
        QVERIFY(form.Session().Id().Kind == PuzzleKind::BuiltIn);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        choose({Qt::Key_Left, Qt::Key_Return});
        QVERIFY(form.Session().Id().Kind == PuzzleKind::Daily);
        QVERIFY(form.Session().Id().Date == CivilDateOf(yesterday));
        QCOMPARE(form.Session().Id().Number, DailyPuzzleNumber(CivilDateOf(yesterday)));
    }
};

// Widgets need the QApplication this main creates. The .moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ArchiveDialogTest)
#include "ArchiveDialogTest.moc"
