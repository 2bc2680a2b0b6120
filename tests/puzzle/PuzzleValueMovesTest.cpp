// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleValueMovesTest.cpp: loading a puzzle value and playing it to the end.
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

// Two ways of loading blocks, from the bare tables and from a puzzle value, are compared, and then
// a generated puzzle is played through to its solved text. The helper checks one block's two
// letters and its correct space against a puzzle; a lying block has its second letter to the
// right, a standing one below.
void ExpectCarries(const TestBlock& b, int j, const Puzzle& p, const std::string& context) {
    const bool lying = j < HorizontalBlockCount;
    EXPECT_EQ(b.Cells(0, 0), std::string(1, p.BlockLetters[j][0])) << context << ", block " << j;
    EXPECT_EQ(b.Cells(lying ? 1 : 0, lying ? 0 : 1), std::string(1, p.BlockLetters[j][1]))
        << context << ", block " << j;
    EXPECT_EQ(b.CorrectSpace, p.Solution[j]) << context << ", block " << j;
}

TEST(PuzzleValueLoad, LoadingAValueLoadsAsTheTablesDo) {
    auto tables = DesignedBlocks();
    LoadPuzzle(ListOf(tables), BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    auto store = DesignedBlocks();
    LoadPuzzle(ListOf(store), BuiltInPuzzle());
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(store[j].AllCells(), tables[j].AllCells()) << "block " << j;
        EXPECT_EQ(store[j].CorrectSpace, Solution[j]) << "block " << j;
    }
    const Puzzle other = NumberedPuzzle(1);
    // The same blocks are loaded a second time, so letters left over from the first load would
    // show as more than two cells.
    LoadPuzzle(ListOf(store), other);
    for (int j = 0; j < BlockCount; ++j) {
        ExpectCarries(store[j], j, other, "puzzle 1");
        EXPECT_EQ(store[j].AllCells().size(), 2u) << "block " << j;
    }
}

TEST_F(PuzzleValueMoves, GeneratedPuzzleIsSolvedOnItsOwnSpacesAndHintedThere) {
    P = NumberedPuzzle(42);
    // A first draw of 0 places block 0 on its own correct space.
    Click([](int) { return 0; });
    EXPECT_EQ(State.Blocks[0], (BlockPlace{P.Solution[0], Placement::Hinted}));
    // Block 0 already lies on its space from the hint, so drops start at 1, and only the last
    // block's drop may report the puzzle solved.
    for (int j = 1; j < BlockCount; ++j)
        EXPECT_EQ(DropOn(j, P.Solution[j]), j == BlockCount - 1) << "block " << j;
    EXPECT_FALSE(IsSolved(State, BuiltInPuzzle())) << "solved on its own spaces, not the tables'";
    EXPECT_EQ(SolvedText(State.HintCount), "Congratualtions, we did it!!");
}

} // namespace
