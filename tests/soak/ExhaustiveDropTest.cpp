// SPDX-License-Identifier: GPL-3.0-or-later
// ExhaustiveDropTest.cpp: the core's pixel-to-cell arithmetic and the rules' drop test and drop,
// apart, asked at every pixel of the board and around it. Where a dropped block then lies on the
// screen is the window's mapping, which the window's own exhaustive test asks at every pixel.
#include "SoakModel.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/Moves.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using soak::CellSize;
using soak::Cols;
using soak::LiteralTemplate;
using soak::Rows;

// The state with `block` lying on `placed` (dropped), every other block home; NoSpace for none.
GameState WithPlaced(int block, int32_t placed) {
    GameState state;
    if (placed >= 0)
        state.Blocks[block] = {placed, Placement::Dropped};
    return state;
}

// Maps pixels to cells by plain division, past its last column and row and on the negative side
// too (where division truncates towards cell 0). The drop test must not trust a mapping to stay
// inside the table.
Cell CarelessCellAt(int x, int y) {
    return {x / CellSize, y / CellSize};
}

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

void CheckEveryPixel(const BoardGeometry& board, const Region& region, int block, int32_t placed,
                     const char* blockName, Counts& counts) {
    const GameState state = WithPlaced(block, placed);
    const bool horizontal = block < HorizontalBlockCount;
    int failures = 0;
    for (int y = region.yFrom; y <= region.yTo; ++y) {
        for (int x = region.xFrom; x <= region.xTo; ++x) {
            const bool expected = placed < 0 && ExpectedAccept(horizontal, x, y);
            const bool got = DropAccepts(state, BuiltInTemplate, block, board.MouseToCell(x, y));
            ++counts.asked;
            if (got)
                ++counts.accepted;
            if (got != expected && failures++ < 10)
                ADD_FAILURE() << region.name << ", " << blockName << " block, on space " << placed
                              << ", pixel (" << x << ", " << y << "): got " << got << ", want "
                              << expected;
        }
    }
    EXPECT_EQ(failures, 0) << region.name << ", " << blockName << ": mismatching pixels";
}

BoardGeometry BoardOf(const Region& region) {
    BoardGeometry board;
    board.ClientWidth = region.clientWidth;
    board.ClientHeight = region.clientHeight;
    return board;
}

TEST(ExhaustiveDrop, DesignedAndWidenedBoardsAnswerLikeTheTemplate) {
    Counts counts;
    for (const Region& region : Regions)
        for (const auto& [block, name] : {std::pair{0, "horizontal"}, std::pair{4, "vertical"}})
            // At home, then lying on each space in turn: a placed block is refused everywhere.
            for (int32_t placed = -1; placed < 8; ++placed)
                CheckEveryPixel(BoardOf(region), region, block, placed, name, counts);
    std::printf("drop test asked at %ld points, %ld accepted\n", counts.asked, counts.accepted);
}

TEST(ExhaustiveDrop, AMappingPastItsCellsNeverReachesTheTable) {
    // Every pixel of this region that lies outside 0..254 x 0..203 maps to a cell outside the
    // table (or, left of and above the board, wrongly to column or row 0). In the sanitizer build
    // a read of Template outside its bounds aborts the test.
    const Region region{"careless mapping", 0, 0, -120, 420, -120, 360};
    for (const int block : {0, 4}) {
        const bool horizontal = block < HorizontalBlockCount;
        int failures = 0;
        for (int y = region.yFrom; y <= region.yTo; ++y)
            for (int x = region.xFrom; x <= region.xTo; ++x) {
                const Cell cell = CarelessCellAt(x, y);
                const bool inTable =
                    cell.Col >= 0 && cell.Col < Cols && cell.Row >= 0 && cell.Row < Rows;
                bool expected = false;
                if (inTable) {
                    const int space = LiteralTemplate[cell.Row][cell.Col].space;
                    expected = horizontal ? (space >= 0 && space <= 3) : space >= 4;
                }
                if (DropAccepts(GameState{}, BuiltInTemplate, block, cell) != expected &&
                    failures++ < 10)
                    ADD_FAILURE() << (horizontal ? "horizontal" : "vertical") << " block at (" << x
                                  << ", " << y << "), cell (" << cell.Col << ", " << cell.Row
                                  << ")";
            }
        EXPECT_EQ(failures, 0);
    }
}

// Where the drop test accepts, the drop puts the block on the space of the pixel's cell, as
// dropped, and nothing else changes.
TEST(ExhaustiveDrop, DropAtEveryAcceptedPixelGoesOnItsSpace) {
    for (const Region& region : Regions) {
        const BoardGeometry board = BoardOf(region);
        int failures = 0;
        for (const int block : {0, 4}) {
            for (int y = region.yFrom; y <= region.yTo; ++y) {
                for (int x = region.xFrom; x <= region.xTo; ++x) {
                    const Cell cell = board.MouseToCell(x, y);
                    if (!DropAccepts(GameState{}, BuiltInTemplate, block, cell))
                        continue;
                    const auto after =
                        DropOn(GameState{}, BuiltInTemplate, block, SpaceAt(BuiltInTemplate, cell));
                    const int space = LiteralTemplate[y / CellSize][x / CellSize].space;
                    if ((!after || *after != WithPlaced(block, space)) && failures++ < 10)
                        ADD_FAILURE() << region.name << ", drop at (" << x << ", " << y
                                      << "): want space " << space << ", got "
                                      << (after ? after->Blocks[block].Space : -2);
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
            for (const int block : {-1, BlockCount})
                ASSERT_FALSE(DropAccepts(GameState{}, BuiltInTemplate, block, board.MouseToCell(x, y)))
                    << x << ", " << y;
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
