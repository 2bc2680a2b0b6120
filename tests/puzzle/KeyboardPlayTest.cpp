// KeyboardPlayTest.cpp: the places a block picked up with the keyboard can go, and that a drop
// there is the drop the mouse makes.
#include "puzzle/KeyboardPlay.h"

#include "PuzzleFixture.h"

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
