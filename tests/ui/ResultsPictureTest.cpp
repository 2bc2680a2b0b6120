// SPDX-License-Identifier: GPL-3.0-or-later
// ResultsPictureTest.cpp: the results picture's bars from solve times and its row of days from a
// record, what a screen reader reads of them, the marks as drawn, and edges on whole pixels at
// every device pixel ratio.
#include "ui/ResultsPicture.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <set>

namespace {

QAccessibleInterface* Part(ResultsPicture& picture, int index) {
    return QAccessible::queryAccessibleInterface(&picture)->child(index);
}

QStringList NamesOf(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

GameRecord WithTimes(const std::vector<int32_t>& seconds) {
    GameRecord record;
    record.SolveSeconds = seconds;
    record.Solved = int64_t(seconds.size());
    return record;
}

const CivilDate Today{2026, 12, 25};

} // namespace

class ResultsPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void barsFromSolveTimes_data() {
        QTest::addColumn<std::vector<int32_t>>("seconds");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("none") << std::vector<int32_t>{} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("edges of the ranges")
            << std::vector<int32_t>{0, 59, 60, 119, 120, 299, 300, 599, 600}
            << QList<int>{2, 2, 2, 2, 1};
        QTest::newRow("one range only") << std::vector<int32_t>{134, 140, 200}
                                        << QList<int>{0, 0, 3, 0, 0};
        QTest::newRow("uneven") << std::vector<int32_t>{30, 45, 50, 65, 3723}
                                << QList<int>{3, 1, 0, 0, 1};
    }

    // Each bar reads its range and count, and is drawn in proportion to the largest.
    void barsFromSolveTimes() {
        QFETCH(std::vector<int32_t>, seconds);
        QFETCH(QList<int>, counts);
        ResultsPicture picture;
        picture.SetRecord(WithTimes(seconds), Today);
        picture.resize(picture.sizeHint());
        QAccessibleInterface* chart = Part(picture, 0);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QString("Solve times"));
        const QStringList ranges{"under 1 minute", "1-2 minutes", "2-5 minutes", "5-10 minutes",
                                 "10 minutes or more"};
        QStringList expected;
        for (int i = 0; i < 5; ++i)
            expected << QString("%1: %2").arg(ranges[i]).arg(counts[i]);
        QCOMPARE(NamesOf(chart), expected);
        const int most = *std::max_element(counts.begin(), counts.end());
        qreal longest = 0;
        for (int i = 0; i < 5; ++i)
            longest = std::max(longest, picture.BarRect(i).width());
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(chart->child(i)->role(), QAccessible::ListItem);
            if (counts[i] == 0)
                QCOMPARE(picture.BarRect(i).width(), 0.0);
            else
                QVERIFY2(qAbs(picture.BarRect(i).width() - longest * counts[i] / most) < 0.01,
                         qPrintable(expected[i]));
        }
        if (most > 0)
            QVERIFY(longest > picture.width() / 4);
    }

    // The row reads each of the last 28 days with its result, oldest first; near the first day of
    // the puzzles of the day it holds only the days since.
    void rowOfDays() {
        GameRecord record;
        record.Days[DayNumber({2026, 12, 24})] = {true, true, true, 134, 0};
        record.Days[DayNumber({2026, 12, 20})] = {true, true, true, 65, 1};
        record.Days[DayNumber({2026, 12, 1})] = {true, false, false, 0, 8};
        record.Days[DayNumber({2026, 11, 28})] = {false, false, false, 0, 0};
        record.Days[DayNumber({2026, 11, 27})] = {true, true, true, 1, 0}; // 29 days ago: not shown
        ResultsPicture picture;
        picture.SetRecord(record, Today);
        picture.resize(picture.sizeHint());
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QAccessibleInterface* row = Part(picture, 1);
        QCOMPARE(row->role(), QAccessible::List);
        QCOMPARE(row->text(QAccessible::Name), QString("Last 28 days"));
        const QStringList days = NamesOf(row);
        QCOMPARE(days.size(), 28);
        QCOMPARE(days.first(), QString("28 November 2026: begun, not solved"));
        QCOMPARE(days[3], QString("1 December 2026: finished by hints"));
        QCOMPARE(days[22], QString("20 December 2026: solved in 1:05, 1 hint"));
        QCOMPARE(days[26], QString("24 December 2026: solved in 2:14, no hints"));
        QCOMPARE(days.last(), QString("25 December 2026: not played"));
        // Each square is where the reader says it is, inside the picture.
        const QRect picture_(picture.mapToGlobal(QPoint(0, 0)), picture.size());
        for (int i = 0; i < row->childCount(); ++i) {
            QAccessibleInterface* day = row->child(i);
            QCOMPARE(day->role(), QAccessible::ListItem);
            QCOMPARE(day->parent(), row);
            QCOMPARE(row->indexOfChild(day), i);
            QVERIFY(picture_.contains(day->rect()));
            QCOMPARE(row->childAt(day->rect().center().x(), day->rect().center().y()), day);
        }
        // The same objects each time a reader asks.
        QCOMPARE(Part(picture, 1)->child(5), row->child(5));

        picture.SetRecord(GameRecord{}, Today);
        QCOMPARE(row->child(26)->text(QAccessible::Name),
                 QString("24 December 2026: not played"));

        ResultsPicture early;
        early.SetRecord(record, {2026, 1, 3});
        QCOMPARE(NamesOf(Part(early, 1)),
                 (QStringList{"1 January 2026: not played", "2 January 2026: not played",
                              "3 January 2026: not played"}));
        QCOMPARE(Part(early, 1)->text(QAccessible::Name), QString("Last 3 days"));
    }

    // After a change readers are told of the bars and the days whose reading changed, and of
    // nothing else.
    void changesTold() {
        GameRecord record = WithTimes({30, 65, 3723});
        record.Days[DayNumber({2026, 12, 24})] = {true, true, true, 65, 0};
        ResultsPicture picture;
        picture.SetRecord(record, Today);
        const QList<AccessiblePart> before = picture.AccessibleParts();
        QCOMPARE(ChangedParts(before, before), QList<QList<int>>{});

        record.SolveSeconds = {30, 65, 130, 140};
        record.Days[DayNumber({2026, 12, 25})] = {false, false, false, 0, 0};
        picture.SetRecord(record, Today);
        // 2-5 minutes from 0 to 2, 10 minutes or more from 1 to 0; today begun.
        QCOMPARE(ChangedParts(before, picture.AccessibleParts()),
                 (QList<QList<int>>{{0, 2}, {0, 4}, {1, 27}}));

        // A new day at midnight: the row moves on, and every day's reading changes.
        picture.SetRecord(record, {2026, 12, 26});
        QCOMPARE(ChangedParts(before, picture.AccessibleParts()).size(), 2 + 28);
        QCOMPARE(ChangedParts({}, before).size(), 2 + 5 + 28);
    }

    // The marks differ in shape: a filled disc has ink at its centre, a ring round its centre
    // and none in it, a bar across the middle, an unplayed day none at all.
    void marksDrawnByShape() {
        GameRecord record;
        record.Days[DayNumber({2026, 12, 22})] = {true, true, true, 134, 0};
        record.Days[DayNumber({2026, 12, 23})] = {true, true, true, 134, 2};
        record.Days[DayNumber({2026, 12, 24})] = {false, false, false, 0, 0};
        ResultsPicture picture;
        picture.SetRecord(record, Today);
        picture.resize(picture.sizeHint());
        const QImage image = picture.grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        const QRgb ink = picture.palette().color(QPalette::Text).rgb();
        const QRgb face = picture.palette().color(QPalette::Base).rgb();
        auto at = [&](int day, qreal dx, qreal dy) {
            const QRectF square = picture.DayRect(day);
            const QPointF p = square.center() + QPointF(dx * square.width(), dy * square.height());
            return image.pixel(int(p.x() * dpr), int(p.y() * dpr));
        };
        // Days 24 to 27 of the row: 22, 23, 24 and 25 December.
        QCOMPARE(at(24, 0, 0), ink);
        QCOMPARE(at(25, 0, 0), face);
        QCOMPARE(at(25, 0.24, 0), ink);
        QCOMPARE(at(26, 0, 0), ink);
        QCOMPARE(at(26, 0, 0.25), face);
        QCOMPARE(at(27, 0, 0), face);
        QCOMPARE(at(27, 0.24, 0), face);
    }

    // A bar's edges fall on whole device pixels: across the bar's middle every pixel is the
    // bar's colour or the background's, none a blend of the two.
    void crispAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void crispAtEveryRatio() {
        QFETCH(qreal, ratio);
        ResultsPicture picture;
        picture.SetRecord(WithTimes({30, 45, 65, 130, 3723, 400, 50}), Today);
        picture.resize(picture.sizeHint() + QSize(37, 0)); // an odd width, so bars end off-grid
        QImage image((QSizeF(picture.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(picture.palette().color(QPalette::Window));
        picture.render(&image);
        const QRgb bar = picture.palette().color(QPalette::Highlight).rgb();
        const QRgb ground = picture.palette().color(QPalette::Window).rgb();
        for (int range = 0; range < 5; ++range) {
            const QRectF rect = picture.BarRect(range);
            if (rect.width() == 0)
                continue;
            const int y = int(rect.center().y() * ratio);
            std::set<QRgb> seen;
            for (int x = int((rect.left() - 2) * ratio); x < int((rect.right() + 2) * ratio); ++x)
                seen.insert(image.pixel(x, y));
            QVERIFY2(seen == (std::set<QRgb>{bar, ground}),
                     qPrintable(QString("range %1: %2 colours").arg(range).arg(seen.size())));
        }
    }
};

QTEST_MAIN(ResultsPictureTest)
#include "ResultsPictureTest.moc"
