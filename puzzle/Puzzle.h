// Puzzle.h: a puzzle as a value (the blocks' letters and correct spaces on the fixed template),
// the built-in one, and the board that a puzzle spells when solved.
#pragma once

#include "PuzzleTables.h"

#include <array>
#include <cstdint>
#include <string>

// In the shape of the built-in tables: block j carries BlockLetters[j] (capitals) and belongs on
// space Solution[j]; blocks 0-3 lie, 4-7 stand.
struct Puzzle {
    TBlockLetters BlockLetters[BlockCount];
    int32_t Solution[BlockCount];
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

constexpr int AcrossRunCount = 4;
constexpr int DownRunCount = 5;
constexpr int RunCount = AcrossRunCount + DownRunCount;

// The runs of the template: across ones row by row, then down ones column by column.
const std::array<TemplateRun, RunCount>& TemplateRuns();

// The letters on the board, indexed [column][row] like the template; '.' outside it.
struct SolvedBoard {
    char Letters[BoardCols][BoardRows];
    char At(Cell c) const { return Letters[c.Col][c.Row]; }
};

// Every block on its correct space. Where the solution puts two blocks on one space the later one
// wins; a space no block belongs on stays '.'.
SolvedBoard SolvedBoardOf(const Puzzle& puzzle);

std::string RunText(const SolvedBoard& board, const TemplateRun& run);
