// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleValueMovesTest.cpp: loading a puzzle value, starting over on it, and playing it to the end.
#include "PuzzleFixture.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "puzzle/Moves.h"
#include "puzzle/Puzzle.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace {

using PuzzleValueMoves = BlocksFixture;

void ExpectCarries(const TestBlock& b, int j, const Puzzle& p, const std::string& context) {
    const bool lying = j < HorizontalBlockCount;
    EXPECT_EQ(b.Cells(0, 0), std::string(1, p.BlockLetters[j][0])) << context << ", block " << j;
    EXPECT_EQ(b.Cells(lying ? 1 : 0, lying ? 0 : 1), std::string(1, p.BlockLetters[j][1]))
        << context << ", block " << j;
    EXPECT_EQ(b.CorrectSpace, p.Solution[j]) << context << ", block " << j;
}

TEST_F(PuzzleValueMoves, LoadingAValueLoadsAsTheTablesDo) {
    // The fixture loaded the tables; the built-in value must leave exactly the same blocks.
    std::map<std::pair<int, int>, std::string> cells[BlockCount];
    for (int j = 0; j < BlockCount; ++j)
        cells[j] = Block(j).AllCells();
    LoadPuzzle(Blocks, BuiltInPuzzle());
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(Block(j).AllCells(), cells[j]) << "block " << j;
        EXPECT_EQ(Block(j).CorrectSpace, Solution[j]) << "block " << j;
    }
    const Puzzle other = NumberedPuzzle(1);
    LoadPuzzle(Blocks, other);
    for (int j = 0; j < BlockCount; ++j) {
        ExpectCarries(Block(j), j, other, "puzzle 1");
        EXPECT_EQ(Block(j).AllCells().size(), 2u) << "block " << j;
    }
}

TEST_F(PuzzleValueMoves, StartOverOnAnotherPuzzleSendsEveryBlockHomeAndLoadsIt) {
    ASSERT_FALSE(DropOn(3, 0));
    ASSERT_FALSE(DropOn(4, 5));
    ++HintCount;
    const Puzzle next = NumberedPuzzle(12345);
    StartOver(Blocks, HintCount, next);
    EXPECT_EQ(HintCount, 0);
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(Block(j).PlacedSpace, NoSpace) << "block " << j;
        EXPECT_EQ(Block(j).Position(), Home(j)) << "block " << j;
        ExpectCarries(Block(j), j, next, "puzzle 12345");
    }
    // The designed Start over still returns to the built-in puzzle.
    StartOver(Blocks, HintCount);
    for (int j = 0; j < BlockCount; ++j)
        ExpectCarries(Block(j), j, BuiltInPuzzle(), "built-in");
}

TEST_F(PuzzleValueMoves, GeneratedPuzzleIsSolvedOnItsOwnSpacesAndHintedThere) {
    const Puzzle p = NumberedPuzzle(42);
    StartOver(Blocks, HintCount, p);
    // A first draw of 0 places block 0 on its new correct space.
    HintClick(Blocks, HintCount, Board, [](int) { return 0; });
    EXPECT_EQ(Block(0).PlacedSpace, p.Solution[0]);
    EXPECT_EQ(Block(0).Position(), HintedAt(p.Solution[0]));
    for (int j = 1; j < BlockCount; ++j)
        EXPECT_EQ(DropOn(j, p.Solution[j]), j == BlockCount - 1) << "block " << j;
    EXPECT_EQ(SolvedText(HintCount), "Congratualtions, we did it!!");
}

} // namespace
