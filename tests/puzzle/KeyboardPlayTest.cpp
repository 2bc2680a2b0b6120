// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardPlayTest.cpp: the places a block picked up with the keyboard can go, and that a drop
// there is the drop the mouse makes.
#include "puzzle/KeyboardPlay.h"

#include "PuzzleFixture.h"
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(KeyboardPlay, TargetsAreWhereAMouseDropIsAccepted) {
    const struct {
        bool Lying;
        int32_t Placed;
        std::vector<int32_t> Targets;
    } cases[] = {
        {true, NoSpace, {0, 1, 2, 3}}, // reading order: (3,0) (0,1) (1,2) (1,3)
        {false, NoSpace, {4, 5, 6, 7}}, // (2,0) (3,1) (4,1) (0,2)
        {true, 2, {NoSpace}},
        {false, 7, {NoSpace}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardTargets(c.Lying, c.Placed), c.Targets)
            << (c.Lying ? "lying" : "standing") << " block on space " << c.Placed;
}

TEST(KeyboardPlay, SpaceCellsAreTheTemplates) {
    for (int32_t space = 0; space < BlockCount; ++space) {
        const auto cells = SpaceCellsOf(space);
        EXPECT_EQ(cells[0], SpaceCells[space].First) << "space " << space;
        EXPECT_EQ(cells[1], SpaceCells[space].Second) << "space " << space;
    }
}

// A template numbered out of reading order (the built-in one mirrored, its spaces keeping their
// numbers): the keys still visit the places row by row, left to right.
TEST(KeyboardPlay, TargetsFollowTheTemplateGiven) {
    const TemplateTable mirrored = *ParseTemplate("004../65411/65227/..337");
    const struct {
        bool Lying;
        std::vector<int32_t> Targets;
    } cases[] = {
        {true, {0, 1, 2, 3}},  // (0,0) (3,1) (2,2) (2,3)
        {false, {4, 6, 5, 7}}, // (2,0) (0,1) (1,1) (4,2)
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardTargets(mirrored, c.Lying, NoSpace), c.Targets)
            << (c.Lying ? "lying" : "standing");
    EXPECT_EQ(KeyboardTargets(mirrored, true, 3), std::vector<int32_t>{NoSpace});
    const Cell cells[BlockCount][2] = {{{0, 0}, {1, 0}}, {{3, 1}, {4, 1}}, {{2, 2}, {3, 2}},
                                       {{2, 3}, {3, 3}}, {{2, 0}, {2, 1}}, {{1, 1}, {1, 2}},
                                       {{0, 1}, {0, 2}}, {{4, 2}, {4, 3}}};
    const BoardGeometry board;
    for (int32_t space = 0; space < BlockCount; ++space) {
        const auto got = SpaceCellsOf(mirrored, space);
        EXPECT_EQ(got[0], cells[space][0]) << "space " << space;
        EXPECT_EQ(got[1], cells[space][1]) << "space " << space;
        const PixelPoint at = KeyboardDropPoint(board, mirrored, space);
        EXPECT_EQ(board.MouseToCell(at.X, at.Y), cells[space][0]) << "space " << space;
        TestBlock block(0, 0, space < 4 ? 2 : 1, space < 4 ? 1 : 2);
        block.PlacedSpace = NoSpace;
        BlockList<TestBlock> blocks{};
        blocks.fill(&block);
        ASSERT_TRUE(DropAccepts(&block, board, at.X, at.Y, mirrored)) << "space " << space;
        Drop(&block, board, at.X, at.Y, blocks, mirrored);
        EXPECT_EQ(block.PlacedSpace, space);
        EXPECT_EQ((PixelPoint{block.Left(), block.Top()}),
                  (PixelPoint{board.Left() + 51 * cells[space][0].Col + 1,
                              board.Top() + 51 * cells[space][0].Row + 1}))
            << "space " << space;
    }
}

TEST(KeyboardPlay, StepWrapsBothWays) {
    const struct {
        int Index, Count, Step, Expected;
    } cases[] = {{0, 4, 1, 1}, {3, 4, 1, 0}, {0, 4, -1, 3}, {2, 4, -1, 1}, {0, 1, 1, 0}, {0, 1, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StepTarget(c.Index, c.Count, c.Step), c.Expected)
            << c.Index << " of " << c.Count << " by " << c.Step;
}

// Every space a block at home may be taken to accepts it at the keyboard's drop point, and the
// drop there lands exactly where a mouse drop lands.
TEST(KeyboardPlay, DropPointIsAcceptedAndLandsAsAMouseDrop) {
    const BoardGeometry board;
    for (const bool lying : {true, false}) {
        for (const int32_t space : KeyboardTargets(lying, NoSpace)) {
            TestBlock block(0, 0, lying ? 2 : 1, lying ? 1 : 2);
            block.PlacedSpace = NoSpace;
            const PixelPoint at = KeyboardDropPoint(board, space);
            EXPECT_EQ(board.MouseToCell(at.X, at.Y), SpaceCells[space].First) << "space " << space;
            EXPECT_TRUE(DropAccepts(&block, board, at.X, at.Y)) << "space " << space;
            BlockList<TestBlock> blocks{};
            blocks.fill(&block);
            Drop(&block, board, at.X, at.Y, blocks);
            EXPECT_EQ((PixelPoint{block.Left(), block.Top()}), DroppedAt(space)) << "space " << space;
            EXPECT_EQ(block.PlacedSpace, space);
        }
    }
}

} // namespace
