// SPDX-License-Identifier: GPL-3.0-or-later
// BoardReadingTest.cpp: the words a listening player hears of the board: its lines, where the
// blocks lie, the summary, what a step tells and what Read the Board says.
#include "puzzle/BoardReading.h"

#include "puzzle/Generator.h"

#include "PuzzleFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The built-in blocks by their letters, so that a case reads as the player sees the board.
const std::map<std::string, int> BlockOf = {{"OB", 0}, {"ET", 1}, {"CR", 2}, {"AD", 3},
                                            {"DE", 4}, {"DO", 5}, {"OT", 6}, {"RY", 7}};

// A state with the named blocks on the given spaces, every other block at home.
GameState With(const std::vector<std::pair<std::string, int32_t>>& placed) {
    GameState state;
    for (const auto& [letters, space] : placed) {
        // The lookup uses at(), so a mistyped name throws and fails the test instead of quietly
        // moving block 0. Each pair writes its own block's entry, so the order of the list has no
        // effect on the state, even when two blocks share a space.
        state.Blocks[BlockOf.at(letters)].Space = space;
        state.Blocks[BlockOf.at(letters)].How = Placement::Dropped;
    }
    return state;
}

// Block numbers and space numbers are not the same thing: OB is block 0 but belongs on space 2,
// and AD is block 3 but belongs on space 0. Only the standing blocks DE, DO, OT and RY, 4 to 7,
// have a space of their own number.
GameState Solved() {
    return With({{"OB", 2}, {"ET", 3}, {"CR", 1}, {"AD", 0},
                 {"DE", 4}, {"DO", 5}, {"OT", 6}, {"RY", 7}});
}

// Gives one reading for each line of the built-in puzzle, in the order of LinesOfPuzzle: the four
// rows from the top, then the five columns from the left. The expected lists further down depend
// on that order.
std::vector<std::string> Readings(const GameState& state) {
    const Puzzle puzzle = BuiltInPuzzle();
    // The letters are laid out on the board once, and every line then reads from that one layout,
    // so a cell where a row and a column cross gives both the same letter.
    const BoardLetters board = LettersOnBoard(puzzle, state);
    std::vector<std::string> readings;
    for (const TemplateRun& line : LinesOfPuzzle(puzzle))
        readings.push_back(LineReading(board, line));
    return readings;
}

TEST(BoardReading, LinesAreNamedByWhereTheyLieInReadingOrder) {
    std::vector<std::string> names;
    for (const TemplateRun& line : LinesOfPuzzle(BuiltInPuzzle()))
        names.push_back(LineName(line));
    const std::vector<std::string> expected = {
        "Row 1 across, columns 3 to 5", "Row 2 across, columns 1 to 5",
        "Row 3 across, columns 1 to 5", "Row 4 across, columns 1 to 3",
        "Column 1 down, rows 2 to 4",   "Column 2 down, rows 2 to 4",
        "Column 3 down, rows 1 to 4",   "Column 4 down, rows 1 to 3",
        "Column 5 down, rows 1 to 3",
    };
    // Comparing the whole lists checks the number of lines and their order as well as the wording.
    EXPECT_EQ(names, expected);
}

TEST(BoardReading, LineNamesAndTitlesOfAnyLine) {
    // A run is its first cell as column and row counted from 0, whether it goes down, and its
    // length. The words count from 1: {{2, 0}, true, 4} starts in column 3 at row 1 and covers
    // four cells, so it is told as rows 1 to 4. The runs need not belong to the built-in template:
    // the last one covers columns 2 to 4 of row 4, where the template has columns 1 to 3.
    const struct {
        TemplateRun Line;
        const char* Name;
        const char* Title;
    } cases[] = {
        {{{0, 1}, false, 5}, "Row 2 across, columns 1 to 5", "Row 2 across"},
        {{{2, 0}, true, 4}, "Column 3 down, rows 1 to 4", "Column 3 down"},
        // Two cells are told as a block's place is: "and", not "to".
        {{{2, 1}, false, 2}, "Row 2 across, columns 3 and 4", "Row 2 across"},
        {{{4, 2}, true, 2}, "Column 5 down, rows 3 and 4", "Column 5 down"},
        {{{1, 3}, false, 3}, "Row 4 across, columns 2 to 4", "Row 4 across"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineName(c.Line), c.Name) << c.Name;
        // The title is the name without its span of cells. It is the short form that the step and
        // Read the Board texts below put before each reading.
        EXPECT_EQ(LineTitle(c.Line), c.Title) << c.Name;
    }
}

// A reader comes to the board and hears its shape once; each line's name reads its letters too.
TEST(BoardReading, TheShapeOnceAndEachLineWithItsLetters) {
    const Puzzle puzzle = BuiltInPuzzle();
    EXPECT_EQ(TemplateShape(puzzle), "9 lines: 4 across, 5 down");
    // AD lies on columns 4 and 5 of row 1, so its letters are heard three times over: together in
    // row 1, then A at the top of column 4 and D at the top of column 5.
    const BoardLetters board = LettersOnBoard(puzzle, With({{"AD", 0}, {"CR", 1}}));
    const std::vector<TemplateRun> lines = LinesOfPuzzle(puzzle);
    const std::vector<std::string> names = {
        "Row 1 across, columns 3 to 5: blank A D", "Row 2 across, columns 1 to 5: C R blank blank blank",
        "Row 3 across, columns 1 to 5: blank blank blank blank blank",
        "Row 4 across, columns 1 to 3: blank blank blank", "Column 1 down, rows 2 to 4: C blank blank",
        "Column 2 down, rows 2 to 4: R blank blank", "Column 3 down, rows 1 to 4: blank blank blank blank",
        "Column 4 down, rows 1 to 3: A blank blank", "Column 5 down, rows 1 to 3: D blank blank"};
    // An ASSERT and not an EXPECT, because the loop indexes names by the position in lines and
    // must not run past its end when the counts differ.
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(LineNameWithReading(lines[i], LineReading(board, lines[i])), names[i]);
    // The hidden text takes the place of the letters only; the name and the span of the line are
    // still told.
    EXPECT_EQ(LineNameWithReading(lines[0], HiddenLineReading), "Row 1 across, columns 3 to 5: hidden");
}

TEST(BoardReading, LinesReadTheirLettersWithBlanks) {
    const struct {
        const char* What;
        GameState State;
        std::vector<std::string> Readings;
    } cases[] = {
        {"empty", GameState(),
         {"blank blank blank", "blank blank blank blank blank", "blank blank blank blank blank",
          "blank blank blank", "blank blank blank", "blank blank blank",
          "blank blank blank blank", "blank blank blank", "blank blank blank"}},
        {"AD on the top right space", With({{"AD", 0}}),
         {"blank A D", "blank blank blank blank blank", "blank blank blank blank blank",
          "blank blank blank", "blank blank blank", "blank blank blank",
          "blank blank blank blank", "A blank blank", "D blank blank"}},
        // AD is later in the block order than ET: it lies on top and shows.
        {"ET under AD on one space", With({{"ET", 0}, {"AD", 0}, {"DE", 4}}),
         {"D A D", "blank blank E blank blank", "blank blank blank blank blank",
          "blank blank blank", "blank blank blank", "blank blank blank",
          "D E blank blank", "A blank blank", "D blank blank"}},
        {"solved", Solved(),
         {"D A D", "C R E D O", "R O B O T", "Y E T", "C R Y", "R O E", "D E B T", "A D O",
          "D O T"}},
        {"OB and ET swapped", With({{"OB", 3}, {"ET", 2}, {"CR", 1}, {"AD", 0},
                                    {"DE", 4}, {"DO", 5}, {"OT", 6}, {"RY", 7}}),
         {"D A D", "C R E D O", "R E T O T", "Y O B", "C R Y", "R E O", "D E T B", "A D O",
          "D O T"}},
    };
    // In the swapped case OB lies on space 3, columns 2 and 3 of row 4, and ET on space 2, the
    // same columns of row 3. Row 3 then reads R E T O T and row 4 Y O B, and columns 2 and 3
    // change with them, while the other five lines read as when solved.
    for (const auto& c : cases)
        EXPECT_EQ(Readings(c.State), c.Readings) << c.What;
}

// Every numbered puzzle solved reads its own words, whatever its letters.
TEST(BoardReading, SolvedNumberedPuzzlesReadTheirWords) {
    for (const int32_t number : {1, 2, 777, 12345, 120859}) {
        const Puzzle puzzle = NumberedPuzzle(number);
        GameState state;
        // Solution holds the space of each block by block number, so this puts every block where
        // the puzzle wants it. Only Space is set here, unlike in With, and the readings and the
        // summary must come out right without How.
        for (int j = 0; j < BlockCount; ++j)
            state.Blocks[j].Space = puzzle.Solution[j];
        const BoardLetters board = LettersOnBoard(puzzle, state);
        const SolvedBoard solved = SolvedBoardOf(puzzle);
        for (const TemplateRun& line : LinesOfPuzzle(puzzle)) {
            // LineReading parts the letters with spaces and RunText does not, so the spaces are
            // dropped before comparing: "D A D" becomes "DAD". A cell left empty would put the
            // word "blank" into the result and fail the comparison.
            std::string word;
            for (char letter : LineReading(board, line))
                if (letter != ' ')
                    word += letter;
            EXPECT_EQ(word, RunText(solved, line)) << "puzzle " << number << ", " << LineName(line);
        }
        EXPECT_EQ(BoardSummary(puzzle, state), "8 of 8 spaces filled, solved") << number;
    }
}

TEST(BoardReading, BlocksSayWhereTheyLie) {
    const struct {
        std::string Letters;
        int32_t Space;
        const char* Text;
    } cases[] = {
        {"AD", NoSpace, "lying, at home"},
        {"RY", NoSpace, "standing, at home"},
        {"AD", 0, "lying, on row 1, columns 4 and 5"},
        {"CR", 1, "lying, on row 2, columns 1 and 2"},
        {"ET", 3, "lying, on row 4, columns 2 and 3"},
        {"DE", 4, "standing, on column 3, rows 1 and 2"},
        {"OT", 6, "standing, on column 5, rows 2 and 3"},
        {"RY", 7, "standing, on column 1, rows 3 and 4"},
    };
    for (const auto& c : cases) {
        // A negative Space in a case means the block stays at home, so the untouched state is
        // used; With would also mark the block as Dropped. Whether a block lies or stands is told
        // in both places, as it belongs to the block and not to the space.
        const GameState state = c.Space < 0 ? GameState() : With({{c.Letters, c.Space}});
        EXPECT_EQ(BlockPlaceText(BuiltInPuzzle(), state, BlockOf.at(c.Letters)), c.Text)
            << c.Letters << " on " << c.Space;
    }
}

TEST(BoardReading, SpacesAreTheTemplates) {
    for (int32_t space = 0; space < BlockCount; ++space) {
        const auto cells = CellsOfSpace(BuiltInPuzzle(), space);
        // The order within the pair counts too: the same two cells the other way round would fail.
        EXPECT_EQ(cells[0], SpaceCells[space].First) << "space " << space;
        EXPECT_EQ(cells[1], SpaceCells[space].Second) << "space " << space;
    }
    // A block at home has no cells, so NoSpace must give two cells that are both off the board; if
    // either were on it, the check below would fail.
    const auto none = CellsOfSpace(BuiltInPuzzle(), NoSpace);
    EXPECT_FALSE(IsOnBoard(none[0]) || IsOnBoard(none[1]));
}

TEST(BoardReading, SummaryCountsSpacesAndSaysWhetherAFullBoardIsSolved) {
    const struct {
        const char* What;
        GameState State;
        const char* Summary;
    } cases[] = {
        {"empty", GameState(), "0 of 8 spaces filled"},
        {"one", With({{"AD", 0}}), "1 of 8 spaces filled"},
        {"two on one space", With({{"ET", 0}, {"AD", 0}}), "1 of 8 spaces filled"},
        {"seven", With({{"OB", 2}, {"ET", 3}, {"CR", 1}, {"AD", 0}, {"DE", 4}, {"DO", 5},
                        {"OT", 6}}),
         "7 of 8 spaces filled"},
        {"full and wrong", With({{"OB", 3}, {"ET", 2}, {"CR", 1}, {"AD", 0},
                                 {"DE", 4}, {"DO", 5}, {"OT", 6}, {"RY", 7}}),
         "8 of 8 spaces filled, not solved"},
        {"solved", Solved(), "8 of 8 spaces filled, solved"},
    };
    // The count is of spaces covered, not of blocks placed: ET and AD both on space 0 make 1 of 8.
    // The words "solved" or "not solved" come only at 8 of 8, so the board with seven blocks, all
    // of them in their right places, says nothing about being right so far.
    for (const auto& c : cases)
        EXPECT_EQ(BoardSummary(BuiltInPuzzle(), c.State), c.Summary) << c.What;
}

TEST(BoardReading, AStepTellsTheLinesThroughTheMovedBlocks) {
    const struct {
        const char* What;
        GameState Before;
        GameState After;
        bool StartOver;
        std::string Told;
    } cases[] = {
        {"AD dropped", GameState(), With({{"AD", 0}}), false,
         "Row 1 across: blank A D. Column 4 down: A blank blank. Column 5 down: D blank blank."},
        {"DE dropped beside AD", With({{"AD", 0}}), With({{"AD", 0}, {"DE", 4}}), false,
         "Row 1 across: D A D. Row 2 across: blank blank E blank blank. "
         "Column 3 down: D E blank blank."},
        // The lines the block left, as they read without it.
        {"AD sent home", With({{"AD", 0}, {"DE", 4}}), With({{"DE", 4}}), false,
         "Row 1 across: D blank blank. Column 4 down: blank blank blank. "
         "Column 5 down: blank blank blank."},
        {"the last block, solving", With({{"OB", 2}, {"ET", 3}, {"CR", 1}, {"AD", 0}, {"DE", 4},
                                          {"DO", 5}, {"OT", 6}}),
         Solved(), false, "Row 3 across: R O B O T. Row 4 across: Y E T. Column 1 down: C R Y."},
        {"Start over", With({{"AD", 0}, {"DE", 4}}), GameState(), true,
         "Start over: the template is empty."},
        // Taken back, a Start over brings every block back, and each line through them is told.
        {"Start over taken back", GameState(), With({{"AD", 0}, {"CR", 1}}), false,
         "Row 1 across: blank A D. Row 2 across: C R blank blank blank. "
         "Column 1 down: C blank blank. Column 2 down: R blank blank. "
         "Column 4 down: A blank blank. Column 5 down: D blank blank."},
        {"nothing moved", With({{"AD", 0}}), With({{"AD", 0}}), false, ""},
    };
    // A line is told when a block that changed its space touches it, either where it was before or
    // where it is after, and it is read from the state after. DE dropped on space 4 covers column
    // 3 in rows 1 and 2, so row 1, row 2 and column 3 are told, but not columns 4 and 5, where AD
    // has stayed. A line holding both cells of a block is told once, and rows come before columns.
    // With StartOver set, one sentence replaces the lines.
    for (const auto& c : cases)
        EXPECT_EQ(StepReading(BuiltInPuzzle(), c.Before, c.After, c.StartOver), c.Told) << c.What;
}

TEST(BoardReading, ReadTheBoardTellsEveryLineAndTheBlocksAtHome) {
    // Unlike a step, this tells all nine lines, blank ones included, and then names the blocks at
    // home in block order with their letters apart. With AD and RY placed, the six others follow,
    // from O B to O T.
    const struct {
        const char* What;
        GameState State;
        bool Paused;
        std::string Told;
    } cases[] = {
        {"one block on", With({{"AD", 0}, {"RY", 7}}), false,
         "Row 1 across: blank A D. Row 2 across: blank blank blank blank blank. "
         "Row 3 across: R blank blank blank blank. Row 4 across: Y blank blank. "
         "Column 1 down: blank R Y. Column 2 down: blank blank blank. "
         "Column 3 down: blank blank blank blank. Column 4 down: A blank blank. "
         "Column 5 down: D blank blank. "
         "At home: O B lying, E T lying, C R lying, D E standing, D O standing, O T standing."},
        {"solved", Solved(), false,
         "Row 1 across: D A D. Row 2 across: C R E D O. Row 3 across: R O B O T. "
         "Row 4 across: Y E T. Column 1 down: C R Y. Column 2 down: R O E. "
         "Column 3 down: D E B T. Column 4 down: A D O. Column 5 down: D O T. "
         "No block is at home."},
        {"paused", Solved(), true, "The game is paused: the board is hidden."},
    };
    // The paused case is given the solved board on purpose: the pause sentence must be all that is
    // told, with no letters, no blocks and no hint that the puzzle is solved.
    for (const auto& c : cases)
        EXPECT_EQ(BoardReadAloud(BuiltInPuzzle(), c.State, c.Paused), c.Told) << c.What;
}

} // namespace
