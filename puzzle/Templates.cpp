// SPDX-License-Identifier: GPL-3.0-or-later
// Templates.cpp: the cell patterns of the board and their tilings by the eight spaces.
#include "Templates.h"

#include "Puzzle.h"
#include "SearchSteps.h"

#include <algorithm>
#include <bitset>
#include <string>

namespace {

using CellSet = uint32_t; // bit col * BoardRows + row

// A place off the board counts as empty, so callers may ask past an edge. Without the row bound,
// row BoardRows would read row 0 of the next column.
bool Has(CellSet set, int col, int row) {
    return col >= 0 && col < BoardCols && row >= 0 && row < BoardRows &&
           ((set >> (col * BoardRows + row)) & 1u) != 0;
}

// Every line of two or more cells three to five long, and every cell in one.
bool IsPattern(CellSet set) {
    CellSet covered = 0;
    auto scan = [&](bool down, int lines, int length) {
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < length;) {
                auto in = [&](int k) { return down ? Has(set, line, k) : Has(set, k, line); };
                if (!in(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < length && in(end))
                    ++end;
                // A run of one cell passes here but is not marked as covered, so the last test
                // refuses it unless the crossing direction covers it.
                if (end - i == 2)
                    return false;
                if (end - i >= 3)
                    for (int k = i; k < end; ++k)
                        covered |= 1u << (down ? line * BoardRows + k : k * BoardRows + line);
                // The cell at end is empty or off the board, so each run is measured once.
                i = end;
            }
        return true;
    };
    // The two scans must finish before covered is compared, and && keeps that order.
    return scan(false, BoardRows, BoardCols) && scan(true, BoardCols, BoardRows) &&
           covered == set;
}

std::vector<CellSet> Patterns() {
    std::vector<CellSet> patterns;
    constexpr int Cells = BoardCols * BoardRows;
    // Tries each subset of the board's cells, so Cells must stay below 32. The cheap count goes
    // before the scan.
    for (CellSet set = 0; set < (1u << Cells); ++set)
        if (std::bitset<Cells>(set).count() == 2 * BlockCount && IsPattern(set))
            patterns.push_back(set);
    return patterns;
}

// The tilings of `set` by four lying and four standing dominoes: always cover the first free
// cell in column-major order, which a domino can only reach as its first cell.
void Tile(CellSet free, int lying, int standing, TemplateTable& table,
          std::vector<TemplateTable>& out) {
    if (free == 0) {
        out.push_back(table);
        return;
    }
    // The lowest bit is the topmost free cell of the leftmost column that has one. Cells to its
    // left or above are already covered, leaving only the right and lower neighbours as partners.
    // If neither is free, this branch ends without a tiling.
    const int bit = LowestBit(free);
    const int col = bit / BoardRows;
    const int row = bit % BoardRows;
    const CellSet here = 1u << bit;
    if (lying < HorizontalBlockCount && Has(free, col + 1, row)) {
        const CellSet right = 1u << ((col + 1) * BoardRows + row);
        // Space 0 here, and HorizontalBlockCount below, only tell the direction; Numbered() gives
        // the final numbers. Offset 0 marks a domino's first cell.
        table[col][row] = {0, 0};
        table[col + 1][row] = {0, -1};
        Tile(free & ~here & ~right, lying + 1, standing, table, out);
        // The whole recursion shares one table, so each try puts its cells back; out receives
        // copies.
        table[col][row] = table[col + 1][row] = {NoSpace, -1};
    }
    if (standing < BlockCount - HorizontalBlockCount && Has(free, col, row + 1)) {
        // One bit up is the next row of the same column, as Has() has just ruled out the column's
        // last row.
        const CellSet below = here << 1;
        table[col][row] = {HorizontalBlockCount, 0};
        table[col][row + 1] = {HorizontalBlockCount, -1};
        Tile(free & ~here & ~below, lying, standing + 1, table, out);
        table[col][row] = table[col][row + 1] = {NoSpace, -1};
    }
}

// Numbers each direction's spaces in reading order of their first cells.
TemplateTable Numbered(const TemplateTable& tiling) {
    TemplateTable table = tiling;
    int next[2] = {0, HorizontalBlockCount};
    // Rows go outermost for reading order, whereas Tile() places dominoes column by column.
    for (int row = 0; row < BoardRows; ++row)
        for (int col = 0; col < BoardCols; ++col) {
            const TTemplateCell& t = tiling[col][row];
            // Skips empty cells and second cells, so each domino takes one number.
            if (t.Space < 0 || t.Offset != 0)
                continue;
            const bool down = t.Space >= HorizontalBlockCount;
            const int32_t space = next[down]++;
            table[col][row].Space = space;
            table[col + (down ? 0 : 1)][row + (down ? 1 : 0)].Space = space;
        }
    return table;
}

std::vector<TemplateTable> TilingsOf(CellSet set) {
    TemplateTable blank;
    // Tile() writes only the cells of the set, so the others keep this empty value.
    for (auto& column : blank)
        column.fill({NoSpace, -1});
    std::vector<TemplateTable> tilings;
    Tile(set, 0, 0, blank, tilings);
    return tilings;
}

} // namespace

int CountCellPatterns() {
    int count = 0;
    // A pattern adds one however many tilings it has, and nothing if it has none.
    for (const CellSet set : Patterns())
        count += !TilingsOf(set).empty();
    return count;
}

std::vector<TemplateTable> FindTemplates() {
    std::vector<TemplateTable> found;
    // Patterns differ in their filled cells and Tile() reaches each tiling by one path, so no
    // duplicates need removing.
    for (const CellSet set : Patterns())
        for (const TemplateTable& t : TilingsOf(set))
            found.push_back(Numbered(t));
    std::sort(found.begin(), found.end(), [](const TemplateTable& a, const TemplateTable& b) {
        return TemplateText(a) < TemplateText(b);
    });
    return found;
}
