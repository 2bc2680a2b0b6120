// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle.cpp: the built-in puzzle as a value, the template's runs and the solved board.
#include "Puzzle.h"

#include <cstring>

// Compares puzzles by value, turns a template's table into text or runs and text back into a
// table, and lays a puzzle's blocks on a board. Tables are indexed column first while the text
// runs row by row, so the text functions loop over rows outside and columns inside. SolvedBoardOf
// places each block through FirstCellOfSpace, and RunText then reads words back along runs such as
// those RunsOf finds. TemplateRuns keeps the built-in template's runs in a static filled on the
// first call.
bool operator==(const Puzzle& a, const Puzzle& b) {
    for (int j = 0; j < BlockCount; ++j)
        if (std::strncmp(a.BlockLetters[j], b.BlockLetters[j], 2) != 0 ||
            a.Solution[j] != b.Solution[j])
            return false;
    return a.Template == b.Template;
}

Puzzle BuiltInPuzzle() {
    // Template already holds BuiltInTemplate through its default initializer, so the loop fills
    // only the letters and the solution.
    Puzzle p{};
    for (int j = 0; j < BlockCount; ++j) {
        std::memcpy(p.BlockLetters[j], BlockLetters[j], sizeof(TBlockLetters));
        p.Solution[j] = Solution[j];
    }
    return p;
}

std::vector<TemplateRun> RunsOf(const TemplateTable& table) {
    std::vector<TemplateRun> runs;
    const auto in = [&](int col, int row) { return table[col][row].Space >= 0; };
    auto scan = [&](bool down, int lines, int length) {
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < length;) {
                auto at = [&](int k) { return down ? in(line, k) : in(k, line); };
                if (!at(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < length && at(end))
                    ++end;
                // A lone cell is no run. In row 0 of the built-in template the cells are columns 2
                // to 4, so i steps past 0 and 1, end stops at 5, and {2, 0} is stored with length
                // 3.
                if (end - i >= 2)
                    runs.push_back({down ? Cell{line, i} : Cell{i, line}, down, end - i});
                // Resuming at end keeps runs maximal, since none can start inside another; end is
                // beyond i because at(i) held.
                i = end;
            }
    };
    scan(false, BoardRows, BoardCols);
    scan(true, BoardCols, BoardRows);
    return runs;
}

std::string TemplateText(const TemplateTable& table) {
    std::string text;
    for (int row = 0; row < BoardRows; ++row) {
        if (row > 0)
            text += '/';
        for (int col = 0; col < BoardCols; ++col) {
            const int32_t space = table[col][row].Space;
            text += space >= 0 && space < BlockCount ? char('0' + space) : '.';
        }
    }
    return text;
}

std::optional<TemplateTable> ParseTemplate(std::string_view text) {
    // Four rows of five and three slashes make 4 * 6 - 1 = 23 characters; with the length fixed,
    // the indexing below stays in range.
    if (text.size() != BoardRows * (BoardCols + 1) - 1)
        return std::nullopt;
    TemplateTable table;
    int cells[BlockCount] = {};
    for (int row = 0; row < BoardRows; ++row) {
        const std::size_t at = std::size_t(row) * (BoardCols + 1);
        if (row > 0 && text[at - 1] != '/')
            return std::nullopt;
        for (int col = 0; col < BoardCols; ++col) {
            const char c = text[at + std::size_t(col)];
            if (c == '.') {
                table[col][row] = {NoSpace, -1};
                continue;
            }
            if (c < '0' || c >= '0' + BlockCount)
                return std::nullopt;
            const int32_t space = c - '0';
            ++cells[space];
            // The scan meets a space's first cell first: the left one lying, the upper standing.
            const bool down = IsVerticalForDrop(space);
            // The character one row up lies six places back. In "..400/11456/72256/733.." the '7'
            // at index 12 follows a '1' at 6 and gets offset 0; the '7' at 18 follows the one at
            // 12 and gets -1.
            const int32_t before = down ? (row > 0 ? text[at - BoardCols - 1 + col] : '.')
                                        : (col > 0 ? text[at + std::size_t(col) - 1] : '.');
            table[col][row] = {space, before == c ? -1 : 0};
        }
    }
    for (int space = 0; space < BlockCount; ++space) {
        if (cells[space] != 2)
            return std::nullopt;
        // A count of two does not prove the cells touch in the space's own direction, so the
        // expected neighbour is checked; it may fall off the board, hence IsOnBoard before the
        // table is indexed.
        const Cell first = FirstCellOfSpace(table, space);
        const Cell second = IsVerticalForDrop(space) ? Cell{first.Col, first.Row + 1}
                                                     : Cell{first.Col + 1, first.Row};
        if (!IsOnBoard(second) || table[second.Col][second.Row].Space != space ||
            table[second.Col][second.Row].Offset != -1 || table[first.Col][first.Row].Offset != 0)
            return std::nullopt;
    }
    return table;
}

const std::array<TemplateRun, RunCount>& TemplateRuns() {
    static const std::array<TemplateRun, RunCount> runs = [] {
        std::array<TemplateRun, RunCount> fixed{};
        const std::vector<TemplateRun> found = RunsOf(BuiltInTemplate);
        for (std::size_t r = 0; r < fixed.size() && r < found.size(); ++r)
            fixed[r] = found[r];
        return fixed;
    }();
    return runs;
}

SolvedBoard SolvedBoardOf(const Puzzle& puzzle) {
    SolvedBoard board;
    std::memset(board.Letters, '.', sizeof board.Letters);
    for (int j = 0; j < BlockCount; ++j) {
        const Cell first = FirstCellOfSpace(puzzle.Template, puzzle.Solution[j]);
        // The template has no such space, and {-1, -1} would index outside Letters.
        if (first.Col < 0)
            continue;
        const bool down = puzzle.Solution[j] >= HorizontalBlockCount;
        board.Letters[first.Col][first.Row] = puzzle.BlockLetters[j][0];
        board.Letters[first.Col + (down ? 0 : 1)][first.Row + (down ? 1 : 0)] =
            puzzle.BlockLetters[j][1];
    }
    return board;
}

// On the solved built-in board the down run from {0, 1} of length 3 reads "CRY": C from block 2 on
// space 1, then R and Y from block 7 on space 7.
std::string RunText(const SolvedBoard& board, const TemplateRun& run) {
    std::string text;
    for (int i = 0; i < run.Length; ++i)
        text += board.At(run.At(i));
    return text;
}
