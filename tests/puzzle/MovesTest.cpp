// SPDX-License-Identifier: GPL-3.0-or-later
// MovesTest.cpp: set-up, loading, the drop test, the drop, sending home, solving and starting over.
#include "puzzle/Moves.h"

#include "PuzzleFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace {

using Moves = BlocksFixture;

// Cell texts and correct space that loading must leave in block j: the second letter goes right
// of the first for blocks 0-3 and below it for blocks 4-7.
void ExpectLoaded(const TestBlock& b, int j, const std::string& letters, int32_t correct,
                  const std::string& context) {
    const std::pair<int, int> second =
        j < HorizontalBlockCount ? std::make_pair(1, 0) : std::make_pair(0, 1);
    const std::map<std::pair<int, int>, std::string> expected = {{{0, 0}, letters.substr(0, 1)},
                                                                 {second, letters.substr(1, 1)}};
    EXPECT_EQ(b.AllCells(), expected) << context << ", block " << j;
    EXPECT_EQ(b.CorrectSpace, correct) << context << ", block " << j;
}

std::array<TestBlock, BlockCount> DesignedBlocks() {
    std::array<TestBlock, BlockCount> store;
    for (int i = 0; i < BlockCount; ++i)
        store[i] = TestBlock(DesignedHomes[i].Left, DesignedHomes[i].Top, DesignedHomes[i].Cols,
                             DesignedHomes[i].Rows);
    return store;
}

BlockList<TestBlock> ListOf(std::array<TestBlock, BlockCount>& store) {
    BlockList<TestBlock> list{};
    for (int i = 0; i < BlockCount; ++i)
        list[i] = &store[i];
    return list;
}

TEST(MovesSetUp, RecordsHomesAndClearsSpaces) {
    auto store = DesignedBlocks();
    SetUpBlocks(ListOf(store));
    for (int i = 0; i < BlockCount; ++i) {
        const TestBlock& b = store[i];
        EXPECT_EQ(b.Index, i) << "block " << i;
        EXPECT_EQ(b.PlacedSpace, -1) << "block " << i;
        EXPECT_EQ(b.CorrectSpace, -1) << "block " << i;
        EXPECT_EQ(b.HomeLeft, DesignedHomes[i].Left) << "block " << i;
        EXPECT_EQ(b.HomeTop, DesignedHomes[i].Top) << "block " << i;
        EXPECT_TRUE(b.AllCells().empty()) << "block " << i << " got letters before loading";
    }
}

TEST_F(Moves, LoadedAtStartUp) {
    for (int j = 0; j < BlockCount; ++j) {
        ExpectLoaded(Block(j), j, BlockLetters[j], Solution[j], "start-up");
        EXPECT_EQ(Block(j).Position(), Home(j)) << "block " << j;
    }
}

TEST(MovesLoadPuzzle, DirectionComesFromTheIndexNotTheShape) {
    auto store = DesignedBlocks();
    // Lying blocks made standing and standing ones lying.
    for (int i = 0; i < BlockCount; ++i)
        store[i] = TestBlock(0, 0, DesignedHomes[i].Rows, DesignedHomes[i].Cols);
    LoadPuzzle(ListOf(store), BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    for (int j = 0; j < BlockCount; ++j)
        ExpectLoaded(store[j], j, BlockLetters[j], Solution[j], "shapes swapped");
    EXPECT_EQ(store[5].Cells(0, 1), "O") << "2 x 1 block at index 5";
}

TEST(MovesLoadPuzzle, TakesTheFirstTwoPlacesOfTheGivenTables) {
    // No terminator: only the first two places may be read.
    const TBlockLetters letters[BlockCount] = {
        {'Q', 'R', 'S'}, {'A', 'B', 'C'}, {'K', 'L', 'M'}, {'X', 'Y', 'Z'},
        {'E', 'F', 'G'}, {'H', 'I', 'J'}, {'N', 'O', 'P'}, {'T', 'U', 'V'},
    };
    const int32_t solution[BlockCount] = {7, 6, 5, 4, 3, 2, 1, 0};
    auto store = DesignedBlocks();
    LoadPuzzle(ListOf(store), letters, 7, solution, 7);
    for (int j = 0; j < BlockCount; ++j)
        ExpectLoaded(store[j], j, std::string(letters[j], 2), solution[j], "own tables");
}

TEST(MovesLoadPuzzle, AlwaysLoadsEightBlocksWhateverTheHighestIndices) {
    const struct {
        int lettersHigh;
        int solutionHigh;
    } cases[] = {{0, 0}, {3, 7}, {7, 0}, {7, 7}};
    for (const auto& c : cases) {
        auto store = DesignedBlocks();
        LoadPuzzle(ListOf(store), BlockLetters, c.lettersHigh, Solution, c.solutionHigh);
        const std::string context = "highest indices " + std::to_string(c.lettersHigh) + "/" +
                                    std::to_string(c.solutionHigh);
        for (int j = 0; j < BlockCount; ++j)
            ExpectLoaded(store[j], j, BlockLetters[j], Solution[j], context);
    }
}

TEST_F(Moves, LoadPuzzleLeavesPlacesAndPositionsAlone) {
    DropOn(0, Solution[0]);
    DropOn(4, WrongSpaceFor(4));
    Block(6).SetLeft(5);
    std::array<std::pair<int32_t, PixelPoint>, BlockCount> before;
    for (int i = 0; i < BlockCount; ++i)
        before[i] = {Block(i).PlacedSpace, Block(i).Position()};
    LoadPuzzle(Blocks, BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(Block(i).PlacedSpace, before[i].first) << "block " << i;
        EXPECT_EQ(Block(i).Position(), before[i].second) << "block " << i;
        EXPECT_EQ(Block(i).HomeLeft, Home(i).X) << "block " << i;
        EXPECT_EQ(Block(i).HomeTop, Home(i).Y) << "block " << i;
    }
}

TEST_F(Moves, DropTestOverEveryCellFollowsTheTemplate) {
    // H a lying space, V a standing one, . outside the template.
    const char* const spaces[BoardRows] = {"..VHH", "HHVVV", "VHHVV", "VHH.."};
    const struct {
        const char* name;
        int block;
        char accepted;
    } shapes[] = {{"lying block", 0, 'H'}, {"standing block", 4, 'V'}};
    // The four corners and the middle of a cell.
    const PixelPoint inCell[] = {{0, 0}, {50, 0}, {0, 50}, {50, 50}, {25, 25}};
    for (const auto& shape : shapes)
        for (int col = 0; col < BoardCols; ++col)
            for (int row = 0; row < BoardRows; ++row)
                for (const PixelPoint d : inCell) {
                    const int x = col * BoardCellSize + d.X;
                    const int y = row * BoardCellSize + d.Y;
                    EXPECT_EQ(DropAccepts(&Block(shape.block), Board, x, y),
                              spaces[row][col] == shape.accepted)
                        << shape.name << " over cell " << Cell{col, row} << " at pixel (" << x
                        << ", " << y << ")";
                }
}

TEST_F(Moves, PlacedBlockIsRefusedEverywhere) {
    DropOn(0, Solution[0]);
    DropOn(4, Solution[4]);
    for (const int block : {0, 4})
        for (int col = 0; col < BoardCols; ++col)
            for (int row = 0; row < BoardRows; ++row) {
                const PixelPoint p = Inside({col, row});
                EXPECT_FALSE(DropAccepts(&Block(block), Board, p.X, p.Y))
                    << "placed block " << block << " over " << Cell{col, row};
            }
}

TEST_F(Moves, SourceThatIsNoBlockIsRefused) {
    for (const Cell c : {SpaceCells[0].First, SpaceCells[4].First, Cell{0, 0}}) {
        const PixelPoint p = Inside(c);
        EXPECT_FALSE(DropAccepts(static_cast<const TestBlock*>(nullptr), Board, p.X, p.Y))
            << "over " << c;
        EXPECT_FALSE(Drop(static_cast<TestBlock*>(nullptr), Board, p.X, p.Y, Blocks))
            << "over " << c;
    }
}

// On a board larger than its cells; a lookup of Template[-1][-1] here shows up in the sanitizer
// build.
TEST_F(Moves, PointsInNoCellAreRefusedAndMoveNothing) {
    Board.ClientWidth = 320;
    Board.ClientHeight = 260;
    const PixelPoint outside[] = {{255, 0}, {319, 100}, {0, 204}, {100, 259}, {300, 250}};
    for (const int block : {0, 4})
        for (const PixelPoint p : outside) {
            EXPECT_FALSE(DropAccepts(&Block(block), Board, p.X, p.Y))
                << "block " << block << " at " << p;
            EXPECT_FALSE(Drop(&Block(block), Board, p.X, p.Y, Blocks))
                << "block " << block << " at " << p;
            EXPECT_EQ(Block(block).Position(), Home(block)) << "block " << block << " at " << p;
            EXPECT_EQ(Block(block).PlacedSpace, -1) << "block " << block << " at " << p;
            EXPECT_EQ(Block(block).InvalidateCount(), 0) << "block " << block << " at " << p;
        }
}

// A drop the drop test refuses changes nothing, whoever calls it: the four cells off the
// template (whose table entry would send the lookup to column -1, which the sanitizer build
// reports), a space of the other direction, and a block that already lies on the template.
TEST_F(Moves, DropWhereTheDropTestRefusesMovesNothing) {
    const struct {
        const char* what;
        int block;
        Cell cell;
        bool placedFirst;
    } cases[] = {
        {"lying block off the template, top left", 0, {0, 0}, false},
        {"lying block off the template, row 0", 0, {1, 0}, false},
        {"lying block off the template, bottom right", 0, {3, 3}, false},
        {"standing block off the template, corner", 4, {4, 3}, false},
        {"standing block off the template, top left", 4, {0, 0}, false},
        {"lying block over a standing space", 0, SpaceCells[4].Second, false},
        {"standing block over a lying space", 4, SpaceCells[1].First, false},
        {"placed lying block over a free lying space", 0, SpaceCells[1].First, true},
        {"placed standing block over a free standing space", 4, SpaceCells[6].Second, true},
    };
    for (const auto& c : cases) {
        for (TestBlock* b : Blocks)
            SendHome(*b);
        if (c.placedFirst)
            DropOn(c.block, Solution[c.block]);
        const TestBlock before = Block(c.block);
        const PixelPoint p = Inside(c.cell);
        EXPECT_FALSE(DropAccepts(&Block(c.block), Board, p.X, p.Y)) << c.what;
        EXPECT_FALSE(Drop(&Block(c.block), Board, p.X, p.Y, Blocks)) << c.what;
        EXPECT_EQ(Block(c.block).Position(), before.Position()) << c.what;
        EXPECT_EQ(Block(c.block).PlacedSpace, before.PlacedSpace) << c.what;
        EXPECT_EQ(Block(c.block).InvalidateCount(), before.InvalidateCount()) << c.what;
    }
}

TEST_F(Moves, DropOverTheSecondCellLandsOnTheFirst) {
    EXPECT_FALSE(DropOver(3, {4, 0}));
    EXPECT_EQ(Block(3).Position(), (PixelPoint{626, 225}));
    EXPECT_EQ(Block(3).PlacedSpace, 0);
    EXPECT_EQ(Block(3).InvalidateCount(), 1);
}

TEST_F(Moves, DropPositionOfEverySpaceFromEitherCell) {
    for (int s = 0; s < BlockCount; ++s)
        for (const Cell released : {SpaceCells[s].First, SpaceCells[s].Second}) {
            const int block = s <= 3 ? 0 : 4;
            SendHome(Block(block));
            const int repaints = Block(block).InvalidateCount();
            EXPECT_FALSE(DropOver(block, released));
            EXPECT_EQ(Block(block).Position(), DroppedAt(s))
                << "space " << s << " released over " << released;
            EXPECT_EQ(Block(block).PlacedSpace, s)
                << "space " << s << " released over " << released;
            EXPECT_EQ(Block(block).InvalidateCount(), repaints + 1)
                << "space " << s << " released over " << released;
        }
}

TEST_F(Moves, DropReadsWhereTheBoardIsNow) {
    Board.BoardLeft = 100;
    Board.BoardTop = 50;
    DropOver(3, {4, 0});
    EXPECT_EQ(Block(3).Position(), (PixelPoint{100 + 153 + 1, 50 + 1}));
}

TEST_F(Moves, DropTestIgnoresOccupancyAndTheWrongBlockKeepsThePuzzleUnsolved) {
    for (const int i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_FALSE(DropOn(i, Solution[i])) << "block " << i;
    // ET (block 1) goes onto AD's space 0, which block 3 already covers.
    EXPECT_FALSE(DropOver(1, SpaceCells[0].Second)) << "solved with ET on AD's space";
    EXPECT_EQ(Block(1).PlacedSpace, 0);
    EXPECT_EQ(Block(3).PlacedSpace, 0);
    SendHome(Block(1));
    EXPECT_TRUE(DropOn(1, Solution[1])) << "ET back on its own space";
}

TEST(MovesSolvedText, PronounFollowsTheHintCount) {
    const struct {
        int32_t hintCount;
        const char* expected;
    } cases[] = {
        {0, "Congratualtions, you did it!!"},
        {1, "Congratualtions, we did it!!"},
        {9, "Congratualtions, we did it!!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolvedText(c.hintCount), c.expected) << "HintCount " << c.hintCount;
}

TEST_F(Moves, SolvedOnlyWhenAllEightLieRight) {
    for (int last = 0; last < BlockCount; ++last) {
        for (TestBlock* b : Blocks)
            SendHome(*b);
        for (int i = 0; i < BlockCount; ++i) {
            if (i != last) {
                EXPECT_FALSE(DropOn(i, Solution[i])) << "block " << last << " still home";
            }
        }
        EXPECT_FALSE(IsSolved(Blocks)) << "block " << last << " still home";
        EXPECT_FALSE(DropOn(last, WrongSpaceFor(last))) << "block " << last << " on a wrong space";
        SendHome(Block(last));
        EXPECT_TRUE(DropOn(last, Solution[last])) << "block " << last << " dropped last";
        EXPECT_TRUE(IsSolved(Blocks)) << "block " << last << " dropped last";
    }
}

TEST_F(Moves, TakingABlockOffAndBackSolvesAgain) {
    for (int i = 0; i < BlockCount; ++i)
        DropOn(i, Solution[i]);
    ASSERT_TRUE(IsSolved(Blocks));
    SendHome(Block(5));
    EXPECT_FALSE(IsSolved(Blocks));
    EXPECT_TRUE(DropOn(5, Solution[5]));
}

TEST_F(Moves, SendHomeTakesABlockOffTheBoard) {
    DropOver(3, {4, 0});
    SendHome(Block(3));
    EXPECT_EQ(Block(3).Position(), Home(3));
    EXPECT_EQ(Block(3).PlacedSpace, -1);
    const PixelPoint p = Inside({4, 0});
    EXPECT_TRUE(DropAccepts(&Block(3), Board, p.X, p.Y)) << "home again, draggable again";

    SendHome(Block(6));
    EXPECT_EQ(Block(6).Position(), Home(6)) << "sent home from home";
    EXPECT_EQ(Block(6).PlacedSpace, -1) << "sent home from home";
}

TEST_F(Moves, StartOverRestoresTheStartWhateverTheState) {
    DropOn(0, Solution[0]);
    DropOn(4, WrongSpaceFor(4));
    DropOn(1, Solution[0]); // sharing block 0's space
    Block(6).SetLeft(3);
    Block(2).CorrectSpace = 6;
    Block(5).SetCells(0, 0, "?");
    HintCount = 3;

    StartOver(Blocks, HintCount);

    EXPECT_EQ(HintCount, 0);
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(Block(i).PlacedSpace, -1) << "block " << i;
        EXPECT_EQ(Block(i).Position(), Home(i)) << "block " << i;
        ExpectLoaded(Block(i), i, BlockLetters[i], Solution[i], "after Start over");
    }
}

} // namespace
