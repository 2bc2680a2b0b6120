// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleTables.h: the one built-in puzzle (template, block letters, solution) and its readings.
#pragma once

#include <array>
#include <cstdint>

constexpr int BoardCols = 5;
constexpr int BoardRows = 4;
constexpr int BlockCount = 8;
constexpr int HorizontalBlockCount = 4; // blocks 0-3 lie, 4-7 stand
constexpr int NoSpace = -1;

struct TTemplateCell {
    int32_t Space;  // 0-3 horizontal, 4-7 vertical, -1 outside the template
    int32_t Offset; // 0 in the first cell of a space, -1 in the second (and outside)
};

// A board cell, always column first.
struct Cell {
    int Col;
    int Row;
    friend bool operator==(Cell a, Cell b) { return a.Col == b.Col && a.Row == b.Row; }
    friend bool operator!=(Cell a, Cell b) { return !(a == b); }
};

// Indexed [column][row]; stored column by column.
extern const TTemplateCell Template[BoardCols][BoardRows];

// A template as a value, indexed [column][row] like Template: every puzzle carries its own.
using TemplateTable = std::array<std::array<TTemplateCell, BoardRows>, BoardCols>;

// Template as a value. A constant expression, so that puzzles made before main() carry it whole.
// clang-format off
inline constexpr TemplateTable BuiltInTemplate = {{
    {{{-1, -1}, {1, 0},  {7, 0},  {7, -1}}},
    {{{-1, -1}, {1, -1}, {2, 0},  {3, 0}}},
    {{{4, 0},   {4, -1}, {2, -1}, {3, -1}}},
    {{{0, 0},   {5, 0},  {5, -1}, {-1, -1}}},
    {{{0, -1},  {6, 0},  {6, -1}, {-1, -1}}},
}};
// clang-format on

bool operator==(const TemplateTable& a, const TemplateTable& b);
inline bool operator!=(const TemplateTable& a, const TemplateTable& b) {
    return !(a == b);
}

// Fixed capacity of two characters (plus the terminator); every entry holds two.
using TBlockLetters = char[3];
extern const TBlockLetters BlockLetters[BlockCount];

extern const int32_t Solution[BlockCount];

constexpr int BlockLettersHigh = BlockCount - 1;
constexpr int SolutionHigh = BlockCount - 1;

// The readings differ slightly on purpose: each Part that reads a space's direction has its own test.

// Drop test: horizontal when 0 <= Space <= 3.
inline bool IsHorizontalForDropTest(int32_t space) { return space >= 0 && space <= 3; }
// Drop test: vertical when Space >= 4.
inline bool IsVerticalForDropTest(int32_t space) { return space >= 4; }
// Drop: vertical when Space > 3, otherwise horizontal.
inline bool IsVerticalForDrop(int32_t space) { return space > 3; }

enum class CellKind { Blank, LeftEnd, RightEnd, TopEnd, BottomEnd };

// What the board painter draws in a cell of `table`; col and row must lie on the board.
CellKind CellKindAt(const TemplateTable& table, int col, int row);
// The same on the built-in template.
CellKind CellKindAt(int col, int row);

// The first cell of the space that covers `cell`; `cell` must belong to the template.
Cell FirstCellOf(const TemplateTable& table, Cell cell);
Cell FirstCellOf(Cell cell);

// The first cell whose Space equals `space`, scanning columns 0-4 and rows 0-3 within each;
// {-1, -1} when no cell has that space.
Cell FirstCellOfSpace(const TemplateTable& table, int32_t space);
Cell FirstCellOfSpace(int32_t space);

inline bool IsOnBoard(Cell cell) {
    return cell.Col >= 0 && cell.Col < BoardCols && cell.Row >= 0 && cell.Row < BoardRows;
}
