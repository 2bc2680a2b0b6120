// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardTargetsTest.cpp: the places a block picked up with the keyboard can go, each a move the
// rules make.
#include "puzzle/KeyboardTargets.h"

#include "PuzzleFixture.h"
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(KeyboardTargets, TargetsAreWhereAMouseDropIsAccepted) {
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

TEST(KeyboardTargets, SpaceCellsAreTheTemplates) {
    for (int32_t space = 0; space < BlockCount; ++space) {
        const auto cells = SpaceCellsOf(space);
        EXPECT_EQ(cells[0], SpaceCells[space].First) << "space " << space;
        EXPECT_EQ(cells[1], SpaceCells[space].Second) << "space " << space;
    }
}

// A template numbered out of reading order (the built-in one mirrored, its spaces keeping their
// numbers): the keys still visit the places row by row, left to right.
TEST(KeyboardTargets, TargetsFollowTheTemplateGiven) {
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
    for (int32_t space = 0; space < BlockCount; ++space) {
        const auto got = SpaceCellsOf(mirrored, space);
        EXPECT_EQ(got[0], cells[space][0]) << "space " << space;
        EXPECT_EQ(got[1], cells[space][1]) << "space " << space;
    }
}

TEST(KeyboardTargets, StepWrapsBothWays) {
    const struct {
        int Index, Count, Step, Expected;
    } cases[] = {{0, 4, 1, 1}, {3, 4, 1, 0}, {0, 4, -1, 3}, {2, 4, -1, 1}, {0, 1, 1, 0}, {0, 1, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StepTarget(c.Index, c.Count, c.Step), c.Expected)
            << c.Index << " of " << c.Count << " by " << c.Step;
}

// Every place the keys offer a block is one the rules take it to, on either template: the
// drop on a space a mouse makes there, or home.
TEST(KeyboardTargets, EveryTargetIsAMoveTheRulesMake) {
    const TemplateTable mirrored = *ParseTemplate("004../65411/65227/..337");
    for (const TemplateTable& table : {BuiltInTemplate, mirrored})
        for (int block = 0; block < BlockCount; ++block) {
            const bool lying = block < HorizontalBlockCount;
            for (const int32_t space : KeyboardTargets(table, lying, NoSpace)) {
                const auto after = DropOn(GameState{}, table, block, space);
                ASSERT_TRUE(after) << "block " << block << ", space " << space;
                EXPECT_EQ(after->Blocks[block].Space, space);
                EXPECT_EQ(KeyboardTargets(table, lying, space), std::vector<int32_t>{NoSpace})
                    << "placed, home is the one place";
                EXPECT_FALSE(DropOn(*after, table, block, space)) << "a placed block drags only home";
            }
        }
}

} // namespace
