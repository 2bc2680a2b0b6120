// SPDX-License-Identifier: GPL-3.0-or-later
// BoardReading.h: the board read as words, for a player who listens: the template's lines named
// by where they lie and read letter by letter, where a block lies, and what a step changed.
#pragma once

#include "GameState.h"
#include "Puzzle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The lines of `puzzle`'s template: every across or down run of two or more cells, across ones
// row by row, then down ones column by column.
std::vector<TemplateRun> LinesOfPuzzle(const Puzzle& puzzle);

// The two cells of `space` in `puzzle`'s template, first then second; {-1, -1} for both when the
// template has no such space.
std::array<Cell, 2> CellsOfSpace(const Puzzle& puzzle, int32_t space);

// The letters the board shows, indexed [column][row]; 0 where no block lies. Where two blocks
// share a space the later one shows, as it lies on top.
struct BoardLetters {
    char Letters[BoardCols][BoardRows];
    char At(Cell c) const { return IsOnBoard(c) ? Letters[c.Col][c.Row] : 0; }
};
BoardLetters LettersOnBoard(const Puzzle& puzzle, const GameState& state);

// "Row 2 across, columns 1 to 5", "Column 3 down, rows 1 and 2"; rows and columns counted from 1.
std::string LineName(const TemplateRun& line);
// "Row 2 across": the line in a message, where its cells are told by its letters.
std::string LineTitle(const TemplateRun& line);
// "C R blank blank O"
std::string LineReading(const BoardLetters& board, const TemplateRun& line);
// What a line reads while the game is paused.
inline constexpr const char* HiddenLineReading = "hidden";

// "row 2, columns 3 and 4", "column 5, rows 2 and 3": the place of `space`.
std::string SpacePlace(const Puzzle& puzzle, int32_t space);
// "lying, on row 2, columns 3 and 4", "standing, at home".
std::string BlockPlaceText(const Puzzle& puzzle, const GameState& state, int block);

// "3 of 8 spaces filled"; full, it says whether the board is solved: "8 of 8 spaces filled, not
// solved".
std::string BoardSummary(const Puzzle& puzzle, const GameState& state);
// "9 lines: 4 across, 5 down": the template's shape, as a reader first hears it.
std::string TemplateShape(const Puzzle& puzzle);
// "Row 2 across, columns 1 to 5: C R blank blank O": where the line lies and what it reads.
std::string LineNameWithReading(const TemplateRun& line, const std::string& reading);

inline constexpr const char* StartOverReading = "Start over: the template is empty.";

// What a step from `before` to `after` is told as: the lines through the cells of every block
// that moved, as they read after it, in reading order ("Row 2 across: C R E D O. Column 3 down:
// D E blank T."); a Start over made (not one taken back) says that the template is empty. Empty
// when no block moved.
std::string StepReading(const Puzzle& puzzle, const GameState& before, const GameState& after,
                        bool startOver);

// Read the Board: every line as it reads, then the blocks still at home ("At home: O B lying,
// D E standing." or "No block is at home."). Paused, only that the board is hidden.
std::string BoardReadAloud(const Puzzle& puzzle, const GameState& state, bool paused);
