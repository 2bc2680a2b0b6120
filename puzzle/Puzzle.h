// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle.h: a puzzle as a value (its template, the blocks' letters and correct spaces),
// the built-in one, and the board that a puzzle spells when solved.
#pragma once

#include "PuzzleTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// In the shape of the built-in tables: block j carries BlockLetters[j] (capitals) and belongs on
// space Solution[j] of Template; blocks 0-3 lie, 4-7 stand.
struct Puzzle {
    TBlockLetters BlockLetters[BlockCount];
    int32_t Solution[BlockCount];
    TemplateTable Template = BuiltInTemplate;
};

bool operator==(const Puzzle& a, const Puzzle& b);
inline bool operator!=(const Puzzle& a, const Puzzle& b) {
    return !(a == b);
}

// The puzzle of the constant tables.
Puzzle BuiltInPuzzle();

// A maximal line of two or more template cells, read left to right or top to bottom.
struct TemplateRun {
    Cell First;
    bool Down;
    int Length;
    Cell At(int i) const {
        return Down ? Cell{First.Col, First.Row + i} : Cell{First.Col + i, First.Row};
    }
};

// The built-in template's runs; no template of eight spaces has more than RunCount.
constexpr int AcrossRunCount = 4;
constexpr int DownRunCount = 5;
constexpr int RunCount = AcrossRunCount + DownRunCount;

// Every maximal line of two or more cells of `table`: across ones row by row, then down ones
// column by column.
std::vector<TemplateRun> RunsOf(const TemplateTable& table);

// A template as the listing writes it: its four rows top to bottom joined by '/', each of five
// characters, the digit of the space a cell belongs to or '.' outside ("..400/11456/72256/733..").
std::string TemplateText(const TemplateTable& table);
// The table of such a text; none unless each of the eight spaces has two cells side by side
// (0-3) or one above the other (4-7).
std::optional<TemplateTable> ParseTemplate(std::string_view text);

// The runs of the built-in template, in the order of RunsOf.
const std::array<TemplateRun, RunCount>& TemplateRuns();

// The letters on the board, indexed [column][row] like the template; '.' outside it.
struct SolvedBoard {
    char Letters[BoardCols][BoardRows];
    char At(Cell c) const { return Letters[c.Col][c.Row]; }
};

// Every block on its correct space of the puzzle's template. Where the solution puts two blocks on one space the later one
// wins; a space no block belongs on stays '.'.
SolvedBoard SolvedBoardOf(const Puzzle& puzzle);

std::string RunText(const SolvedBoard& board, const TemplateRun& run);
