// SPDX-License-Identifier: GPL-3.0-or-later
// GeometryTest.cpp: the board's pixels-to-cells and cells-to-pixels arithmetic.
#include "PuzzleFixture.h"
#include "puzzle/BoardGeometry.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// Checks the board's arithmetic in both directions: a pixel to its cell, a cell to its rectangle,
// and a board point to a window point. Tables of literal cases pin the edges, and a sweep over the
// pixels then ties the two directions together, so that neither can shift alone. The literals rest
// on cells of 51 pixels in 5 columns and 4 rows, which cover 255 by 204 pixels. A point in no cell
// is expected as {-1, -1}.
struct PointCase {
    const char* name;
    int x;
    int y;
    Cell expected;
};

// Takes a half-open range, so tables of different lengths share it. EXPECT rather than ASSERT lets
// the remaining rows run after a mismatch.
void ExpectCells(const BoardGeometry& board, const PointCase* begin, const PointCase* end) {
    for (const PointCase* c = begin; c != end; ++c)
        EXPECT_EQ(board.MouseToCell(c->x, c->y), c->expected)
            << c->name << " (" << c->x << ", " << c->y << ")";
}

TEST(Geometry, PointToCellOnTheDesignedBoard) {
    const PointCase cases[] = {
        {"top-left pixel", 0, 0, {0, 0}},
        {"last pixel of the first cell", 50, 50, {0, 0}},
        {"first pixel of the second column", 51, 50, {1, 0}},
        {"first pixel of the second row", 50, 51, {0, 1}},
        {"bottom-right pixel", 254, 203, {4, 3}},
        // Division truncates towards zero, so these would land in column or row 0 unguarded.
        {"one left of the board", -1, 0, {-1, -1}},
        {"one above the board", 0, -1, {-1, -1}},
        {"far up and left", -51, -51, {-1, -1}},
    };
    ExpectCells(BoardGeometry{}, std::begin(cases), std::end(cases));
}

TEST(Geometry, PointBeyondTheCellsOfAWidenedBoard) {
    BoardGeometry board;
    // The client area now reaches past the 255 by 204 pixels of cells. Plain division would give
    // 319 / 51 = column 6, so the mapping has to test the column and row too.
    board.ClientWidth = 320;
    board.ClientHeight = 260;
    const PointCase cases[] = {
        {"last cell still maps", 254, 203, {4, 3}},
        {"first column past the cells", 255, 0, {-1, -1}},
        {"far right", 319, 100, {-1, -1}},
        {"first row past the cells", 0, 204, {-1, -1}},
        {"far down", 100, 259, {-1, -1}},
        {"past both", 300, 250, {-1, -1}},
        {"negative", -3, 10, {-1, -1}},
    };
    ExpectCells(board, std::begin(cases), std::end(cases));
}

TEST(Geometry, EveryPixelLiesInTheRectangleOfItsCell) {
    const BoardGeometry board;
    for (int x = 0; x < BoardCols * BoardCellSize; ++x)
        for (int y = 0; y < BoardRows * BoardCellSize; ++y) {
            const Cell c = board.MouseToCell(x, y);
            // ASSERT ends the test at the first bad pixel; a wrong cell size could otherwise
            // report up to 255 * 204 = 52020 failures.
            ASSERT_TRUE(IsOnBoard(c)) << "pixel (" << x << ", " << y << ")";
            const PixelRect r = board.CellRect(c.Col, c.Row);
            // Right and Bottom are exclusive: pixel 51 equals Right of column 0 and so belongs to
            // column 1 alone.
            ASSERT_TRUE(r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom)
                << "pixel (" << x << ", " << y << ") mapped to " << c << " with rect " << r;
        }
}

TEST(Geometry, CellRectangles) {
    const struct {
        Cell cell;
        PixelRect expected;
    } cases[] = {
        {{0, 0}, {0, 0, 51, 51}},
        {{3, 0}, {153, 0, 204, 51}},
        {{1, 2}, {51, 102, 102, 153}},
        {{4, 3}, {204, 153, 255, 204}},
    };
    const BoardGeometry board;
    for (const auto& c : cases)
        EXPECT_EQ(board.CellRect(c.cell.Col, c.cell.Row), c.expected) << "cell " << c.cell;
}

TEST(Geometry, CellCornerInTheWindow) {
    BoardGeometry board;
    const PixelRect r = board.CellRect(3, 0);
    // The cell's corner is (153, 0) on the board, so the default board lies at (472, 224) in the
    // window: 472 + 153 = 625.
    EXPECT_EQ(board.ToWindow(r.Left, r.Top), (PixelPoint{625, 224}));
    board.BoardLeft = 10;
    board.BoardTop = 20;
    EXPECT_EQ(board.ToWindow(r.Left, r.Top), (PixelPoint{163, 20})) << "moved board";
}

} // namespace
