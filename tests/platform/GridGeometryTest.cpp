// SPDX-License-Identifier: GPL-3.0-or-later
// GridGeometryTest.cpp: where a grid's cells lie, checked on columns and rows alike.
#include "platform/GridGeometry.h"

#include <QTest>

namespace {

// The board's axes as designed (5 columns and 4 rows of 51 on 255 x 204), a block's long axis
// cut off by its border (2 cells of 48 on 94), and a client longer than its cells.
const TGridAxis BoardCols{5, 51, 255};
// Each axis is cell count, cell size and client length. Here the cells fill the client exactly: 4
// x 51 = 204.
const TGridAxis BoardRows{4, 51, 204};
// The second cell covers 48 to 95, but the client ends after pixel 93.
const TGridAxis BlockLength{2, 48, 94};
// The cells end at 5 x 51 = 255, which leaves pixels 255 to 299 in the client but in no cell.
const TGridAxis Widened{5, 51, 300};

QString Describe(const TRect& r) {
    return QString("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

} // namespace

Q_DECLARE_METATYPE(TGridAxis)

class GridGeometryTest : public QObject {
    Q_OBJECT

  private slots:
    void indexAt_data();
    void indexAt();
    void inView_data();
    void inView();
    void cellsMeetingAnArea_data();
    void cellsMeetingAnArea();
    void columnsAndRowsAlike_data();
    void columnsAndRowsAlike();
};

// An index needs a position both inside the client and inside a cell; otherwise it is -1. A cell
// owns its first pixel but not the one after its last: 50 / 51 = 0, 51 / 51 = 1.
void GridGeometryTest::indexAt_data() {
    QTest::addColumn<TGridAxis>("axis");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("index");
    QTest::newRow("first pixel") << BoardCols << 0 << 0;
    QTest::newRow("last pixel of the first cell") << BoardCols << 50 << 0;
    QTest::newRow("first pixel of the second cell") << BoardCols << 51 << 1;
    QTest::newRow("last pixel of the last cell") << BoardCols << 254 << 4;
    QTest::newRow("one past the client") << BoardCols << 255 << -1;
    QTest::newRow("before the client") << BoardCols << -1 << -1;
    QTest::newRow("client beyond the last cell") << Widened << 255 << -1;
    QTest::newRow("last client pixel, no cell") << Widened << 299 << -1;
    QTest::newRow("block: second cell under the border") << BlockLength << 93 << 1;
    QTest::newRow("block: past its client") << BlockLength << 94 << -1;
    // Expects -1 for a cell size of 0, where dividing the position by the size would be undefined.
    QTest::newRow("cells of no size") << TGridAxis{3, 0, 10} << 0 << -1;
}

void GridGeometryTest::indexAt() {
    QFETCH(TGridAxis, axis);
    QFETCH(int, pos);
    QFETCH(int, index);
    QCOMPARE(axis.IndexAt(pos), index);
}

void GridGeometryTest::inView_data() {
    QTest::addColumn<TGridAxis>("axis");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inView");
    QTest::newRow("first cell") << BoardCols << 0 << true;
    QTest::newRow("last cell") << BoardCols << 4 << true;
    QTest::newRow("past the last cell") << BoardCols << 5 << false;
    QTest::newRow("negative") << BoardCols << -1 << false;
    QTest::newRow("cut off by the client") << BlockLength << 1 << true;
    // Cell 2 starts at 2 x 50 = 100, the first pixel after the client, so none of it shows. One
    // visible pixel would be enough, as in the row above.
    QTest::newRow("starting where the client ends") << TGridAxis{3, 50, 100} << 2 << false;
}

void GridGeometryTest::inView() {
    QFETCH(TGridAxis, axis);
    QFETCH(int, index);
    QFETCH(bool, inView);
    QCOMPARE(axis.InView(index), inView);
}

// Both ranges exclude their end: pixels from up to but not including to, cells first up to but not
// including end.
void GridGeometryTest::cellsMeetingAnArea_data() {
    QTest::addColumn<TGridAxis>("axis");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("the whole client") << BoardCols << 0 << 255 << 0 << 5;
    QTest::newRow("inside one cell") << BoardCols << 60 << 70 << 1 << 2;
    // The last pixel is 51, in cell 1, so the end is 2. With to = 51 the area would stop at pixel
    // 50 and the end would be 1.
    QTest::newRow("across an edge") << BoardCols << 50 << 52 << 0 << 2;
    QTest::newRow("the last pixel") << BoardCols << 254 << 255 << 4 << 5;
    // 200 / 51 = 3 gives the first cell; the end is held at the count of 5 although 400 lies far
    // past the client.
    QTest::newRow("beyond the client") << BoardCols << 200 << 400 << 3 << 5;
    // No cell is met: first and end are both 5, so a loop from one to the other runs zero times.
    QTest::newRow("client longer than the cells") << Widened << 260 << 300 << 5 << 5;
    QTest::newRow("block cut off") << BlockLength << 90 << 200 << 1 << 2;
}

void GridGeometryTest::cellsMeetingAnArea() {
    QFETCH(TGridAxis, axis);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, first);
    QFETCH(int, end);
    QCOMPARE(axis.FirstMeeting(from), first);
    QCOMPARE(axis.EndMeeting(to), end);
}

// The same axis as columns and as rows gives the same answers, transposed.
void GridGeometryTest::columnsAndRowsAlike_data() {
    QTest::addColumn<TGridAxis>("along");
    QTest::addColumn<TGridAxis>("across");
    QTest::addColumn<QPoint>("point"); // along, across
    QTest::addColumn<int>("alongIndex");
    QTest::addColumn<int>("acrossIndex");
    QTest::addColumn<TRect>("rect"); // as columns along: Left, Top, Right, Bottom
    QTest::newRow("board cell (3, 0)")
        << BoardCols << BoardRows << QPoint(160, 10) << 3 << 0 << TRect{153, 0, 204, 51};
    QTest::newRow("board cell (4, 3)")
        << BoardCols << BoardRows << QPoint(254, 203) << 4 << 3 << TRect{204, 153, 255, 204};
    // The rectangle keeps its full size, 48 to 96 and 0 to 48, although the client is only 94 x
    // 46: it is not clipped.
    QTest::newRow("block second cell, cut off")
        << BlockLength << TGridAxis{1, 48, 46} << QPoint(60, 10) << 1 << 0 << TRect{48, 0, 96, 48};
    // Pixel 10 across would be row 0, but a miss on one axis makes both indexes -1.
    QTest::newRow("past the board: no cell, no rectangle")
        << Widened << BoardRows << QPoint(260, 10) << -1 << -1 << TRect{0, 0, 0, 0};
}

void GridGeometryTest::columnsAndRowsAlike() {
    QFETCH(TGridAxis, along);
    QFETCH(TGridAxis, across);
    QFETCH(QPoint, point);
    QFETCH(int, alongIndex);
    QFETCH(int, acrossIndex);
    QFETCH(TRect, rect);
    // The same two axes in both orders; a mix-up of columns and rows inside the geometry would
    // make one of the two disagree.
    const TGridGeometry lying(along, across);
    const TGridGeometry standing(across, along);
    QCOMPARE(lying.CellAt(point.x(), point.y()), (TGridCoord{alongIndex, acrossIndex}));
    QCOMPARE(standing.CellAt(point.y(), point.x()), (TGridCoord{acrossIndex, alongIndex}));
    // A point in no cell has no rectangle either; otherwise the rectangle of the cell found.
    const int col = alongIndex < 0 ? along.Count : alongIndex;
    // For a miss, the column is the count, one past the last, and the row is a valid 0. For
    // Widened that is cell (5, 0), and its rectangle must be all zeros.
    const int row = acrossIndex < 0 ? 0 : acrossIndex;
    const TRect got = lying.CellRect(col, row);
    QVERIFY2(got == rect, qPrintable("as columns " + Describe(got) + ", want " + Describe(rect)));
    // Left trades places with Top and Right with Bottom: (153, 0, 204, 51) becomes (0, 153, 51,
    // 204).
    const TRect transposed{rect.Top, rect.Left, rect.Bottom, rect.Right};
    const TRect gotRows = standing.CellRect(row, col);
    QVERIFY2(gotRows == transposed,
             qPrintable("as rows " + Describe(gotRows) + ", want " + Describe(transposed)));
}

QTEST_MAIN(GridGeometryTest)
#include "GridGeometryTest.moc"
