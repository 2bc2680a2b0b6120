// Puzzle.cpp: the built-in puzzle as a value, the template's runs and the solved board.
#include "Puzzle.h"

#include <cstring>

// Compares and copies puzzles, finds the lines of template cells that hold words, and lays a
// puzzle's blocks on a board to read those words. The runs come from the template alone, so one
// list serves every puzzle: SolvedBoardOf fills the letters and RunText reads them along a run.
bool operator==(const Puzzle& a, const Puzzle& b) {
    for (int j = 0; j < BlockCount; ++j)
        if (std::strncmp(a.BlockLetters[j], b.BlockLetters[j], 2) != 0 ||
            a.Solution[j] != b.Solution[j])
            return false;
    return true;
}

Puzzle BuiltInPuzzle() {
    Puzzle p{};
    for (int j = 0; j < BlockCount; ++j) {
        std::memcpy(p.BlockLetters[j], BlockLetters[j], sizeof(TBlockLetters));
        p.Solution[j] = Solution[j];
    }
    return p;
}

namespace {

bool InTemplate(int col, int row) {
    // The bounds are tested first, so that Template is never read outside its columns and rows.
    return col >= 0 && col < BoardCols && row >= 0 && row < BoardRows &&
           Template[col][row].Space >= 0;
}

std::array<TemplateRun, RunCount> FindRuns() {
    std::array<TemplateRun, RunCount> runs{};
    int n = 0;
    auto scan = [&](bool down, int lines, int length) {
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < length;) {
                // Lets one scan serve both directions: k moves along the line, as a row when going
                // down and as a column when going across.
                auto in = [&](int k) { return down ? InTemplate(line, k) : InTemplate(k, line); };
                if (!in(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < length && in(end))
                    ++end;
                // A lone cell is no run. The test on n keeps the writes inside the array.
                if (end - i >= 2 && n < RunCount)
                    runs[n++] = {down ? Cell{line, i} : Cell{i, line}, down, end - i};
                // Going on from the end keeps a run from being found again from its second cell.
                i = end;
            }
    };
    scan(false, BoardRows, BoardCols);
    scan(true, BoardCols, BoardRows);
    return runs;
}

} // namespace

const std::array<TemplateRun, RunCount>& TemplateRuns() {
    static const std::array<TemplateRun, RunCount> runs = FindRuns();
    return runs;
}

SolvedBoard SolvedBoardOf(const Puzzle& puzzle) {
    SolvedBoard board;
    std::memset(board.Letters, '.', sizeof board.Letters);
    for (int j = 0; j < BlockCount; ++j) {
        const Cell first = FirstCellOfSpace(puzzle.Solution[j]);
        // A negative column means the space has no first cell; writing there would fall outside
        // the array, so the block is left off.
        if (first.Col < 0)
            continue;
        const bool down = puzzle.Solution[j] >= HorizontalBlockCount;
        board.Letters[first.Col][first.Row] = puzzle.BlockLetters[j][0];
        board.Letters[first.Col + (down ? 0 : 1)][first.Row + (down ? 1 : 0)] =
            puzzle.BlockLetters[j][1];
    }
    return board;
}

std::string RunText(const SolvedBoard& board, const TemplateRun& run) {
    std::string text;
    for (int i = 0; i < run.Length; ++i)
        text += board.At(run.At(i));
    return text;
}
