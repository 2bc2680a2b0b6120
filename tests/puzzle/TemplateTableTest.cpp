// SPDX-License-Identifier: GPL-3.0-or-later
// TemplateTableTest.cpp: templates as values: the built-in one, their text form, their runs and
// the cell arithmetic on a template other than the built-in one.
#include "PuzzleFixture.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTables.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The built-in template mirrored left to right: the same spaces, every lying one's cells swapped.
constexpr const char* Mirrored = "004../65411/65227/..337";
// Four lying spaces stacked in columns 1 and 2 between standing ones in columns 0 and 4.
constexpr const char* Ladder = "400.6/411.6/522.7/533.7";

TemplateTable Table(const char* text) {
    const auto table = ParseTemplate(text);
    EXPECT_TRUE(table.has_value()) << text;
    return table.value_or(BuiltInTemplate);
}

TEST(TemplateTable, BuiltInTemplateIsTheDesignedTable) {
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row) {
            EXPECT_EQ(BuiltInTemplate[col][row].Space, Template[col][row].Space) << Cell{col, row};
            EXPECT_EQ(BuiltInTemplate[col][row].Offset, Template[col][row].Offset)
                << Cell{col, row};
        }
    EXPECT_EQ(BuiltInPuzzle().Template, BuiltInTemplate);
    EXPECT_EQ(TemplateText(BuiltInTemplate), "..400/11456/72256/733..");
}

TEST(TemplateTable, TextReadsBackToTheSameTable) {
    for (const char* text : {"..400/11456/72256/733..", Mirrored, Ladder}) {
        const auto table = ParseTemplate(text);
        ASSERT_TRUE(table) << text;
        EXPECT_EQ(TemplateText(*table), text);
    }
    EXPECT_EQ(*ParseTemplate("..400/11456/72256/733.."), BuiltInTemplate);
}

TEST(TemplateTable, OffsetsMarkEachSpacesFirstCell) {
    const TemplateTable t = Table(Mirrored);
    struct Case {
        Cell At;
        int32_t Space;
        int32_t Offset;
    } cases[] = {
        {{0, 0}, 0, 0}, {{1, 0}, 0, -1}, {{2, 0}, 4, 0},  {{2, 1}, 4, -1}, {{3, 1}, 1, 0},
        {{4, 1}, 1, -1}, {{4, 2}, 7, 0}, {{4, 3}, 7, -1}, {{0, 3}, -1, -1}, {{3, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t[c.At.Col][c.At.Row].Space, c.Space) << c.At;
        EXPECT_EQ(t[c.At.Col][c.At.Row].Offset, c.Offset) << c.At;
    }
}

TEST(TemplateTable, TextsThatAreNoTemplateAreRefused) {
    const char* const bad[] = {
        "",
        "..400/11456/72256/733.",    // a row short
        "..400/11456/72256/733...",  // a row long
        "..400-11456/72256/733..",   // another separator
        "..400/11456/72256/73...",   // space 3 with one cell
        "..400/11456/72256/7333.",   // space 3 with three cells
        "..400/11456/72256/73.3.",   // lying space 3 split across a gap
        "..4.0/11406/72256/733..",   // lying space 0 split across a gap
        "..480/11456/72256/733..",   // a digit past 7
        "..400/11456/72256/733.x",   // neither digit nor dot
        "4.400/11.56/72256/733..",   // standing space 4 with three cells
        "..000/11456/72256/733..",   // three cells of space 0 and none of 4's first
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseTemplate(text)) << '"' << text << '"';
}

TEST(TemplateTable, RunsOfReadAcrossRowByRowThenDownColumnByColumn) {
    struct Case {
        const char* Text;
        std::vector<std::string> Runs; // first cell, direction, length
    } cases[] = {
        {"..400/11456/72256/733..",
         {"2,0A3", "0,1A5", "0,2A5", "0,3A3", "0,1D3", "1,1D3", "2,0D4", "3,0D3", "4,0D3"}},
        {Mirrored,
         {"0,0A3", "0,1A5", "0,2A5", "2,3A3", "0,0D3", "1,0D3", "2,0D4", "3,1D3", "4,1D3"}},
        {Ladder, {"0,0A3", "0,1A3", "0,2A3", "0,3A3", "0,0D4", "1,0D4", "2,0D4", "4,0D4"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const TemplateRun& r : RunsOf(Table(c.Text)))
            got.push_back(std::to_string(r.First.Col) + "," + std::to_string(r.First.Row) +
                          (r.Down ? "D" : "A") + std::to_string(r.Length));
        EXPECT_EQ(got, c.Runs) << c.Text;
    }
    const std::vector<TemplateRun> builtIn = RunsOf(BuiltInTemplate);
    ASSERT_EQ(builtIn.size(), TemplateRuns().size());
    for (std::size_t r = 0; r < builtIn.size(); ++r) {
        EXPECT_EQ(builtIn[r].First, TemplateRuns()[r].First) << r;
        EXPECT_EQ(builtIn[r].Down, TemplateRuns()[r].Down) << r;
        EXPECT_EQ(builtIn[r].Length, TemplateRuns()[r].Length) << r;
    }
}

TEST(TemplateTable, CellArithmeticReadsTheTableItIsGiven) {
    const TemplateTable t = Table(Mirrored);
    struct Case {
        Cell At;
        CellKind Kind;
        Cell First;
    } cases[] = {
        {{0, 0}, CellKind::LeftEnd, {0, 0}},   {{1, 0}, CellKind::RightEnd, {0, 0}},
        {{2, 0}, CellKind::TopEnd, {2, 0}},    {{2, 1}, CellKind::BottomEnd, {2, 0}},
        {{4, 3}, CellKind::BottomEnd, {4, 2}}, {{3, 3}, CellKind::RightEnd, {2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellKindAt(t, c.At.Col, c.At.Row), c.Kind) << c.At;
        EXPECT_EQ(FirstCellOf(t, c.At), c.First) << c.At;
    }
    EXPECT_EQ(CellKindAt(t, 0, 3), CellKind::Blank);
    EXPECT_EQ(CellKindAt(t, 3, 0), CellKind::Blank);
    // On the built-in template the same cells read otherwise.
    EXPECT_EQ(CellKindAt(0, 0), CellKind::Blank);
    EXPECT_EQ(CellKindAt(BuiltInTemplate, 2, 1), CellKind::BottomEnd);
    const Cell firsts[BlockCount] = {{0, 0}, {3, 1}, {2, 2}, {2, 3},
                                     {2, 0}, {1, 1}, {0, 1}, {4, 2}};
    for (int32_t s = 0; s < BlockCount; ++s)
        EXPECT_EQ(FirstCellOfSpace(t, s), firsts[s]) << "space " << s;
    EXPECT_EQ(FirstCellOfSpace(t, BlockCount), (Cell{-1, -1}));
    EXPECT_EQ(FirstCellOfSpace(BuiltInTemplate, 0), (Cell{3, 0}));
}

TEST(TemplateTable, SolvedBoardLaysTheBlocksOnThePuzzlesTemplate) {
    Puzzle p = BuiltInPuzzle();
    p.Template = Table(Mirrored);
    EXPECT_NE(p, BuiltInPuzzle());
    const SolvedBoard board = SolvedBoardOf(p);
    // Block "AD" belongs on space 0, which the mirror moves to the top left.
    EXPECT_EQ(board.At({0, 0}), 'A');
    EXPECT_EQ(board.At({1, 0}), 'D');
    EXPECT_EQ(board.At({3, 0}), '.');
    std::vector<std::string> words;
    for (const TemplateRun& r : RunsOf(p.Template))
        words.push_back(RunText(board, r));
    const std::vector<std::string> expected = {"ADD", "ODECR", "TOOBR", "ETY", "AOT",
                                               "DDO", "DEOE",  "CBT",   "RRY"};
    EXPECT_EQ(words, expected);
}

} // namespace
