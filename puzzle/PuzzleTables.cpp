// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleTables.cpp: the constant tables of the built-in puzzle.
#include "PuzzleTables.h"

// clang-format off
const TTemplateCell Template[BoardCols][BoardRows] = {
    // column 0: rows 0-3
    {{-1, -1}, {1, 0},  {7, 0},  {7, -1}},
    // column 1
    {{-1, -1}, {1, -1}, {2, 0},  {3, 0}},
    // column 2
    {{4, 0},   {4, -1}, {2, -1}, {3, -1}},
    // column 3
    {{0, 0},   {5, 0},  {5, -1}, {-1, -1}},
    // column 4
    {{0, -1},  {6, 0},  {6, -1}, {-1, -1}},
};
// clang-format on

const TBlockLetters BlockLetters[BlockCount] = {"OB", "ET", "CR", "AD", "DE", "DO", "OT", "RY"};

// Block 0, "OB", belongs on space 2. The first four entries stay within 0-3 and the rest within
// 4-7, so lying blocks get lying spaces and standing blocks standing ones.
const int32_t Solution[BlockCount] = {2, 3, 1, 0, 4, 5, 6, 7};

bool operator==(const TemplateTable& a, const TemplateTable& b) {
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            if (a[col][row].Space != b[col][row].Space || a[col][row].Offset != b[col][row].Offset)
                return false;
    return true;
}

CellKind CellKindAt(const TemplateTable& table, int col, int row) {
    const TTemplateCell& c = table[col][row];
    // This test must come first, because -1 would also pass the test for a horizontal space below.
    if (c.Space < 0)
        return CellKind::Blank;
    if (c.Space <= 3)
        return c.Offset == 0 ? CellKind::LeftEnd : CellKind::RightEnd;
    return c.Offset == 0 ? CellKind::TopEnd : CellKind::BottomEnd;
}

CellKind CellKindAt(int col, int row) {
    return CellKindAt(BuiltInTemplate, col, row);
}

Cell FirstCellOf(const TemplateTable& table, Cell cell) {
    const TTemplateCell& c = table[cell.Col][cell.Row];
    // Offset is 0 or -1, so adding it stays put or steps back one cell: {2, 3} in the built-in
    // template has space 3 and offset -1, which leads to {1, 3}.
    if (IsVerticalForDrop(c.Space))
        cell.Row += c.Offset;
    else
        cell.Col += c.Offset;
    return cell;
}

Cell FirstCellOf(Cell cell) {
    return FirstCellOf(BuiltInTemplate, cell);
}

// Going up through columns and rows meets the left or upper cell of a space first. NoSpace is
// matched like any other value, so it finds a blank cell if the table has one.
Cell FirstCellOfSpace(const TemplateTable& table, int32_t space) {
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            if (table[col][row].Space == space)
                return {col, row};
    return {-1, -1};
}

Cell FirstCellOfSpace(int32_t space) {
    return FirstCellOfSpace(BuiltInTemplate, space);
}
