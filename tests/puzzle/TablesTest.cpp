// SPDX-License-Identifier: GPL-3.0-or-later
// TablesTest.cpp: the built-in puzzle's tables, their invariants and the ways they are read.
#include "PuzzleFixture.h"
#include "puzzle/PuzzleTables.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the built-in puzzle's tables against each other and against values written out here, so a
// slip in one table shows as a disagreement with another. SpaceCells leads from a space to its two
// cells, Template leads from a cell back to its space, and Solution names the space for each block
// of BlockLetters. Laying the blocks by these tables must spell the expected words, after which
// the helper functions are asked about the same cells. No test writes to a table, so their order
// does not matter.
const Cell OutsideCells[] = {{0, 0}, {1, 0}, {3, 3}, {4, 3}};

TEST(Tables, TemplateHoldsTheEightSpacesAndFourOutsideCells) {
    for (int s = 0; s < BlockCount; ++s) {
        const Cell first = SpaceCells[s].First;
        const Cell second = SpaceCells[s].Second;
        EXPECT_EQ(Template[first.Col][first.Row].Space, s) << "first cell of space " << s;
        // Offset tells the two cells of a space apart: 0 on the first, -1 on the second.
        EXPECT_EQ(Template[first.Col][first.Row].Offset, 0) << "first cell of space " << s;
        EXPECT_EQ(Template[second.Col][second.Row].Space, s) << "second cell of space " << s;
        EXPECT_EQ(Template[second.Col][second.Row].Offset, -1) << "second cell of space " << s;
    }
    for (const Cell c : OutsideCells) {
        // Offset is -1 here just as on a second cell, so only Space, also -1, marks a cell as
        // outside.
        EXPECT_EQ(Template[c.Col][c.Row].Space, -1) << "outside cell " << c;
        EXPECT_EQ(Template[c.Col][c.Row].Offset, -1) << "outside cell " << c;
    }
}

// Rebuilds the spaces from Template alone, without SpaceCells, so the shape of each space is
// proved even if both tables share a mistake.
TEST(Tables, EverySpaceHasTwoCellsFirstLeftOfOrAboveSecond) {
    std::vector<Cell> cellsOf[BlockCount];
    int templateCells = 0;
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row) {
            const TTemplateCell& t = Template[col][row];
            if (t.Space < 0)
                continue;
            // Space indexes cellsOf below, so a number past the last space has to stop the test
            // here.
            ASSERT_LT(t.Space, BlockCount) << "cell " << Cell{col, row};
            ++templateCells;
            // Offset 0 first, so each list reads first cell, second cell.
            if (t.Offset == 0)
                cellsOf[t.Space].insert(cellsOf[t.Space].begin(), {col, row});
            else
                cellsOf[t.Space].push_back({col, row});
        }
    // The board has 5 x 4 = 20 cells; without the 4 outside ones, 16 remain, two for each of 8
    // spaces.
    EXPECT_EQ(templateCells, 16);
    for (int s = 0; s < BlockCount; ++s) {
        // Stops the test on any other count, because the next lines read entries 0 and 1.
        ASSERT_EQ(cellsOf[s].size(), 2u) << "space " << s;
        const Cell first = cellsOf[s][0];
        const Cell second = cellsOf[s][1];
        EXPECT_EQ(Template[first.Col][first.Row].Offset, 0) << "space " << s;
        EXPECT_EQ(Template[second.Col][second.Row].Offset, -1) << "space " << s;
        // Spaces 0 to 3 lie and 4 to 7 stand. Space 0 runs from (3, 0) right to (4, 0), space 4
        // from (2, 0) down to (2, 1).
        const Cell expectedSecond =
            s <= 3 ? Cell{first.Col + 1, first.Row} : Cell{first.Col, first.Row + 1};
        EXPECT_EQ(second, expectedSecond) << "space " << s << " first cell " << first;
    }
}

TEST(Tables, BlockLettersHoldTwoCharactersEach) {
    const char* const expected[BlockCount] = {"OB", "ET", "CR", "AD", "DE", "DO", "OT", "RY"};
    for (int j = 0; j < BlockCount; ++j)
        EXPECT_STREQ(BlockLetters[j], expected[j]) << "block " << j;
}

TEST(Tables, SolutionIsOneToOneAndKeepsDirections) {
    const int32_t expected[BlockCount] = {2, 3, 1, 0, 4, 5, 6, 7};
    std::set<int32_t> spaces;
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(Solution[j], expected[j]) << "block " << j;
        spaces.insert(Solution[j]);
        // A lying block fits only a lying space, so blocks below HorizontalBlockCount must map to
        // spaces 0 to 3 and the others to 4 to 7.
        const bool horizontalBlock = j < HorizontalBlockCount;
        const bool horizontalSpace = Solution[j] >= 0 && Solution[j] <= 3;
        EXPECT_EQ(horizontalBlock, horizontalSpace) << "block " << j << " -> " << Solution[j];
    }
    // Eight blocks filling a set of eight numbers means that no space is used twice and none is
    // left over.
    EXPECT_EQ(spaces, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Runs of two or more letters along one line of the board.
std::vector<std::string> WordsIn(const std::string& line) {
    std::vector<std::string> words;
    std::string run;
    // The added dot ends a run that reaches the edge: "..DAD" is read as "..DAD.", and without the
    // dot DAD would never be stored.
    for (const char ch : line + '.') {
        if (ch != '.') {
            run += ch;
            continue;
        }
        if (run.size() >= 2)
            words.push_back(run);
        run.clear();
    }
    return words;
}

TEST(Tables, SolvedBoardSpellsTheWords) {
    // These strings are indexed row first, while Template is indexed column first.
    std::string rows[BoardRows] = {".....", ".....", ".....", "....."};
    for (int j = 0; j < BlockCount; ++j) {
        const Cell first = SpaceCells[Solution[j]].First;
        const Cell second = SpaceCells[Solution[j]].Second;
        // Both cells must still be dots before anything is written; otherwise a later block would
        // silently replace an earlier one's letter.
        ASSERT_EQ(rows[first.Row][first.Col], '.') << "block " << j << " overlaps at " << first;
        ASSERT_EQ(rows[second.Row][second.Col], '.') << "block " << j << " overlaps at " << second;
        // The first letter goes to the first cell. Block 0, "OB", belongs on space 2, so O lands
        // on (1, 2) and B on (2, 2), inside ROBOT.
        rows[first.Row][first.Col] = BlockLetters[j][0];
        rows[second.Row][second.Col] = BlockLetters[j][1];
    }
    std::vector<std::string> across;
    for (const std::string& row : rows)
        for (const std::string& w : WordsIn(row))
            across.push_back(w);
    std::vector<std::string> down;
    for (int col = 0; col < BoardCols; ++col) {
        std::string column;
        for (const std::string& row : rows)
            column += row[col];
        for (const std::string& w : WordsIn(column))
            down.push_back(w);
    }
    // Across words come from the top row down, down words from the left column on, and the
    // comparison depends on that order.
    EXPECT_EQ(across, (std::vector<std::string>{"DAD", "CREDO", "ROBOT", "YET"}));
    EXPECT_EQ(down, (std::vector<std::string>{"CRY", "ROE", "DEBT", "ADO", "DOT"}));
    for (const Cell c : OutsideCells)
        EXPECT_EQ(rows[c.Row][c.Col], '.') << "outside cell " << c;
}

TEST(Tables, DirectionReadings) {
    struct Case {
        int32_t space;
        bool horizontalForDropTest;
        bool verticalForDropTest;
        bool verticalForDrop;
    };
    // Spaces 3 and 4 sit on either side of the change from lying to standing; -1, no space at all,
    // must read as neither direction.
    const Case cases[] = {
        {-1, false, false, false}, {0, true, false, false}, {3, true, false, false},
        {4, false, true, true},    {7, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHorizontalForDropTest(c.space), c.horizontalForDropTest) << "space " << c.space;
        EXPECT_EQ(IsVerticalForDropTest(c.space), c.verticalForDropTest) << "space " << c.space;
        EXPECT_EQ(IsVerticalForDrop(c.space), c.verticalForDrop) << "space " << c.space;
    }
}

TEST(Tables, CellKindOfEveryCell) {
    // . outside, L/R first/second of a lying space, T/B first/second of a standing one.
    const char* const kinds[BoardRows] = {"..TLR", "LRBTT", "TLRBB", "BLR.."};
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row) {
            // A dot in the picture reaches the default branch and leaves this value as it is.
            CellKind expected = CellKind::Blank;
            switch (kinds[row][col]) {
            case 'L':
                expected = CellKind::LeftEnd;
                break;
            case 'R':
                expected = CellKind::RightEnd;
                break;
            case 'T':
                expected = CellKind::TopEnd;
                break;
            case 'B':
                expected = CellKind::BottomEnd;
                break;
            default:
                break;
            }
            // CellKindAt takes column then row, the reverse of how the picture above is indexed.
            EXPECT_EQ(CellKindAt(col, row), expected) << "cell " << Cell{col, row};
        }
}

TEST(Tables, FirstCellOfEveryTemplateCell) {
    for (int s = 0; s < BlockCount; ++s) {
        EXPECT_EQ(FirstCellOf(SpaceCells[s].First), SpaceCells[s].First) << "space " << s;
        // Either cell of a space must lead to its first one: for space 0, both (3, 0) and (4, 0)
        // give (3, 0).
        EXPECT_EQ(FirstCellOf(SpaceCells[s].Second), SpaceCells[s].First) << "space " << s;
    }
}

TEST(Tables, FirstCellOfSpaceByNumber) {
    for (int s = 0; s < BlockCount; ++s)
        EXPECT_EQ(FirstCellOfSpace(s), SpaceCells[s].First) << "space " << s;
    // 8 is one past the last space, and the answer is the cell (-1, -1), which is not on the
    // board.
    EXPECT_EQ(FirstCellOfSpace(8), (Cell{-1, -1}));
}

} // namespace
