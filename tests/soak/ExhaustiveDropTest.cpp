// SPDX-License-Identifier: GPL-3.0-or-later
// ExhaustiveDropTest.cpp: the core's drop test and drop asked at every pixel of the board and
// around it.
#include "SoakModel.h"
#include "puzzle/Moves.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using soak::CellSize;
using soak::Cols;
using soak::LiteralFirstCell;
using soak::LiteralTemplate;
using soak::Rows;

struct TestBlock {
    int32_t Index = 0;
    int32_t PlacedSpace = -1;
    int32_t CorrectSpace = -1;
    int32_t HomeLeft = 0;
    int32_t HomeTop = 0;
    int left = 0;
    int top = 0;
    int cols = 2;
    int rows = 1;
    int Left() const { return left; }
    int Top() const { return top; }
    void SetLeft(int v) { left = v; }
    void SetTop(int v) { top = v; }
    int ColCount() const { return cols; }
    int RowCount() const { return rows; }
    void SetCells(int, int, const std::string&) {}
    void Invalidate() {}
};

TestBlock Horizontal() {
    return TestBlock{};
}
TestBlock Vertical() {
    TestBlock b;
    b.cols = 1;
    b.rows = 2;
    return b;
}

// A board that maps pixels to cells by plain division, past its last column and row and on the
// negative side too (where division truncates towards cell 0). The drop test must not trust a
// board's mapping to stay inside the table.
struct CarelessBoard {
    int Left() const { return BoardDesignLeft; }
    int Top() const { return BoardDesignTop; }
    Cell MouseToCell(int x, int y) const { return {x / CellSize, y / CellSize}; }
    PixelRect CellRect(int col, int row) const {
        return {col * CellSize, row * CellSize, (col + 1) * CellSize, (row + 1) * CellSize};
    }
};

// The answer that the rules give for a block at home with the pointer at board pixel (x, y) on a
// board whose cells cover 0..254 x 0..203, whatever the control's size.
bool ExpectedAccept(bool horizontal, int x, int y) {
    if (x < 0 || y < 0 || x >= Cols * CellSize || y >= Rows * CellSize)
        return false;
    const int space = LiteralTemplate[y / CellSize][x / CellSize].space;
    return horizontal ? (space >= 0 && space <= 3) : space >= 4;
}

struct Region {
    const char* name;
    int clientWidth; // the board control's client size; cells stay 51 pixels
    int clientHeight;
    int xFrom, xTo, yFrom, yTo; // pixels asked, inclusive
};

// The designed board exactly, and boards larger than their cells with a margin of points
// around them on every side, negative ones included.
const Region Regions[] = {
    {"designed 255x204", 255, 204, 0, 254, 0, 203},
    {"designed 255x204 with margin", 255, 204, -60, 320, -60, 270},
    {"widened 300x260", 300, 260, -60, 359, -60, 319},
    {"widened 256x205 (one pixel)", 256, 205, -2, 257, -2, 206},
    {"widened 1200x900", 1200, 900, -5, 1205, -5, 905},
};

struct Counts {
    long asked = 0;
    long accepted = 0;
};

template <class Board>
void CheckEveryPixel(const Board& board, const Region& region, TestBlock& block, bool horizontal,
                     const char* blockName, Counts& counts) {
    int failures = 0;
    for (int y = region.yFrom; y <= region.yTo; ++y) {
        for (int x = region.xFrom; x <= region.xTo; ++x) {
            const bool placed = block.PlacedSpace >= 0;
            const bool expected = !placed && ExpectedAccept(horizontal, x, y);
            const bool got = DropAccepts(&block, board, x, y);
            ++counts.asked;
            if (got)
                ++counts.accepted;
            if (got != expected && failures++ < 10)
                ADD_FAILURE() << region.name << ", " << blockName << " block, PlacedSpace "
                              << block.PlacedSpace << ", pixel (" << x << ", " << y << "): got "
                              << got << ", want " << expected;
        }
    }
    EXPECT_EQ(failures, 0) << region.name << ", " << blockName << ": mismatching pixels";
}

template <class Board> void CheckRegion(const Board& board, const Region& region, Counts& counts) {
    struct Case {
        const char* name;
        TestBlock block;
        bool horizontal;
    };
    const Case cases[] = {{"horizontal", Horizontal(), true}, {"vertical", Vertical(), false}};
    for (const Case& c : cases) {
        // At home, then lying on each space in turn: a placed block is refused everywhere.
        for (int placed = -1; placed < 8; ++placed) {
            TestBlock block = c.block;
            block.PlacedSpace = placed;
            CheckEveryPixel(board, region, block, c.horizontal, c.name, counts);
        }
    }
}

TEST(ExhaustiveDrop, DesignedAndWidenedBoardsAnswerLikeTheTemplate) {
    Counts counts;
    for (const Region& region : Regions) {
        BoardGeometry board;
        board.ClientWidth = region.clientWidth;
        board.ClientHeight = region.clientHeight;
        CheckRegion(board, region, counts);
    }
    std::printf("drop test asked at %ld points, %ld accepted\n", counts.asked, counts.accepted);
}

TEST(ExhaustiveDrop, BoardMappingPastItsCellsNeverReachesTheTable) {
    // Every pixel of this region that lies outside 0..254 x 0..203 maps to a cell outside the
    // table (or, left of and above the board, wrongly to column or row 0). In the sanitizer build
    // a read of Template outside its bounds aborts the test.
    const Region region{"careless mapping", 0, 0, -120, 420, -120, 360};
    CarelessBoard board;
    for (bool horizontal : {true, false}) {
        TestBlock block = horizontal ? Horizontal() : Vertical();
        int failures = 0;
        for (int y = region.yFrom; y <= region.yTo; ++y)
            for (int x = region.xFrom; x <= region.xTo; ++x) {
                const Cell cell = board.MouseToCell(x, y);
                const bool inTable =
                    cell.Col >= 0 && cell.Col < Cols && cell.Row >= 0 && cell.Row < Rows;
                bool expected = false;
                if (inTable) {
                    const int space = LiteralTemplate[cell.Row][cell.Col].space;
                    expected = horizontal ? (space >= 0 && space <= 3) : space >= 4;
                }
                if (DropAccepts(&block, board, x, y) != expected && failures++ < 10)
                    ADD_FAILURE() << (horizontal ? "horizontal" : "vertical") << " block at (" << x
                                  << ", " << y << "), cell (" << cell.Col << ", " << cell.Row
                                  << ")";
            }
        EXPECT_EQ(failures, 0);
    }
}

// Where the drop test accepts, the drop must snap to the space's first cell, one pixel in, and
// record that space; a drop at a point in no cell must leave the block alone.
TEST(ExhaustiveDrop, DropAtEveryAcceptedPixelSnapsToTheFirstCell) {
    for (const Region& region : Regions) {
        BoardGeometry board;
        board.ClientWidth = region.clientWidth;
        board.ClientHeight = region.clientHeight;
        board.BoardLeft = 472;
        board.BoardTop = 224;
        std::vector<TestBlock> storage(8);
        BlockList<TestBlock> blocks{};
        for (int i = 0; i < 8; ++i)
            blocks[i] = &storage[i];
        int failures = 0;
        for (bool horizontal : {true, false}) {
            for (int y = region.yFrom; y <= region.yTo; ++y) {
                for (int x = region.xFrom; x <= region.xTo; ++x) {
                    TestBlock& block = storage[horizontal ? 0 : 4];
                    block = horizontal ? Horizontal() : Vertical();
                    block.left = block.HomeLeft = 11;
                    block.top = block.HomeTop = 22;
                    if (!DropAccepts(&block, board, x, y))
                        continue;
                    Drop(&block, board, x, y, blocks);
                    const int space = LiteralTemplate[y / CellSize][x / CellSize].space;
                    const int wantLeft = 472 + 51 * LiteralFirstCell[space][0] + 1;
                    const int wantTop = 224 + 51 * LiteralFirstCell[space][1] + 1;
                    if ((block.PlacedSpace != space || block.left != wantLeft ||
                         block.top != wantTop) &&
                        failures++ < 10)
                        ADD_FAILURE()
                            << region.name << ", drop at (" << x << ", " << y << "): space "
                            << block.PlacedSpace << " at (" << block.left << ", " << block.top
                            << "), want " << space << " at (" << wantLeft << ", " << wantTop << ")";
                }
            }
        }
        EXPECT_EQ(failures, 0) << region.name;
    }
}

TEST(ExhaustiveDrop, SourceThatIsNoBlockIsRefusedEverywhere) {
    BoardGeometry board;
    board.ClientWidth = 300;
    board.ClientHeight = 260;
    for (int y = -60; y < 320; ++y)
        for (int x = -60; x < 360; ++x)
            ASSERT_FALSE(DropAccepts<TestBlock>(nullptr, board, x, y)) << x << ", " << y;
}

#ifdef WENDLOW_SANITIZED_BUILD
// The pass above proves "no read outside the table" only if the sanitizers really catch such a
// read of this table: check that they do.
TEST(ExhaustiveDropDeathTest, SanitizerCatchesAReadPastTheTable) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    volatile int col = Cols;
    volatile int row = -1;
    EXPECT_DEATH((void)Template[col][0].Space, "out of bounds");
    EXPECT_DEATH((void)Template[0][row].Space, "out of bounds");
}
#endif

} // namespace
