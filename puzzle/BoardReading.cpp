// SPDX-License-Identifier: GPL-3.0-or-later
// BoardReading.cpp: the words a listening player hears of the board.
#include "BoardReading.h"

#include <algorithm>
#include <set>

namespace {

// Blocks numbered below HorizontalBlockCount lie and the rest stand, so the direction follows from
// the block's number alone.
bool Lying(int block) {
    return block < HorizontalBlockCount;
}

std::string Number(int n) {
    return std::to_string(n);
}

// "columns 3 and 4", "rows 1 to 4", counted from 1.
std::string Span(const char* what, int from, int to) {
    // Both ends are counted from 0 and included: 2 and 3 give "columns 3 and 4", 0 and 3 give
    // "rows 1 to 4".
    return std::string(what) + " " + Number(from + 1) + (to == from + 1 ? " and " : " to ") +
           Number(to + 1);
}

// One shared cell is enough, so a line that merely crosses a moved block counts as well.
bool Through(const TemplateRun& line, const std::vector<Cell>& cells) {
    for (int i = 0; i < line.Length; ++i)
        if (std::find(cells.begin(), cells.end(), line.At(i)) != cells.end())
            return true;
    return false;
}

std::string Told(const BoardLetters& board, const TemplateRun& line) {
    return LineTitle(line) + ": " + LineReading(board, line) + ".";
}

} // namespace

std::vector<TemplateRun> LinesOfPuzzle(const Puzzle& puzzle) {
    return RunsOf(puzzle.Template);
}

std::array<Cell, 2> CellsOfSpace(const Puzzle& puzzle, int32_t space) {
    std::array<Cell, 2> cells{Cell{-1, -1}, Cell{-1, -1}};
    // A block at home has a negative space; it gets two cells off the board, which callers drop
    // with IsOnBoard.
    if (space < 0)
        return cells;
    const TemplateTable& table = puzzle.Template;
    // The whole template is searched, as a space's number does not tell where it lies. Offset 0
    // marks the first half and any other value the second.
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            if (table[col][row].Space == space)
                cells[table[col][row].Offset == 0 ? 0 : 1] = Cell{col, row};
    return cells;
}

BoardLetters LettersOnBoard(const Puzzle& puzzle, const GameState& state) {
    BoardLetters board{};
    // Blocks are laid in rising order, each writing over what is there; this order is what makes
    // the later of two blocks on one space show.
    for (int j = 0; j < BlockCount; ++j) {
        const std::array<Cell, 2> cells = CellsOfSpace(puzzle, state.Blocks[j].Space);
        for (int k = 0; k < 2; ++k)
            if (IsOnBoard(cells[k]))
                board.Letters[cells[k].Col][cells[k].Row] = puzzle.BlockLetters[j][k];
    }
    return board;
}

std::string LineName(const TemplateRun& line) {
    // The line needs at least one cell, as its end is read at Length - 1.
    const Cell last = line.At(line.Length - 1);
    if (line.Down)
        return "Column " + Number(line.First.Col + 1) + " down, " +
               Span("rows", line.First.Row, last.Row);
    return "Row " + Number(line.First.Row + 1) + " across, " +
           Span("columns", line.First.Col, last.Col);
}

std::string LineTitle(const TemplateRun& line) {
    return line.Down ? "Column " + Number(line.First.Col + 1) + " down"
                     : "Row " + Number(line.First.Row + 1) + " across";
}

std::string LineReading(const BoardLetters& board, const TemplateRun& line) {
    std::string text;
    for (int i = 0; i < line.Length; ++i) {
        if (i > 0)
            text += ' ';
        const char letter = board.At(line.At(i));
        // Apart, so that a reader spells the letters instead of guessing at a word.
        text += letter ? std::string(1, letter) : std::string("blank");
    }
    return text;
}

std::string SpacePlace(const Puzzle& puzzle, int32_t space) {
    // The space must exist in the template: two cells of {-1, -1} would read "row 0, columns 0 to
    // 0". BlockPlaceText therefore sorts out blocks at home before it calls this.
    const auto [first, second] = CellsOfSpace(puzzle, space);
    if (first.Row == second.Row)
        return "row " + Number(first.Row + 1) + ", " + Span("columns", first.Col, second.Col);
    return "column " + Number(first.Col + 1) + ", " + Span("rows", first.Row, second.Row);
}

std::string BlockPlaceText(const Puzzle& puzzle, const GameState& state, int block) {
    const int32_t space = state.Blocks[block].Space;
    return std::string(Lying(block) ? "lying, " : "standing, ") +
           (space < 0 ? std::string("at home") : "on " + SpacePlace(puzzle, space));
}

std::string BoardSummary(const Puzzle& puzzle, const GameState& state) {
    // One space for every block; two blocks on one space fill it once.
    std::set<int32_t> filled;
    // Each block is compared with its own place in puzzle.Solution, so a full board in another
    // arrangement reads "not solved".
    bool solved = true;
    for (int j = 0; j < BlockCount; ++j) {
        if (state.Blocks[j].Space >= 0)
            filled.insert(state.Blocks[j].Space);
        solved = solved && state.Blocks[j].Space == puzzle.Solution[j];
    }
    std::string text =
        Number(int(filled.size())) + " of " + Number(BlockCount) + " spaces filled";
    // The verdict waits for as many different spaces as there are blocks: eight blocks on seven
    // spaces read "7 of 8 spaces filled" and nothing more.
    if (int(filled.size()) == BlockCount)
        text += solved ? ", solved" : ", not solved";
    return text;
}

std::string TemplateShape(const Puzzle& puzzle) {
    const std::vector<TemplateRun> lines = LinesOfPuzzle(puzzle);
    const int all = int(lines.size());
    const int down = int(std::count_if(lines.begin(), lines.end(),
                                       [](const TemplateRun& line) { return line.Down; }));
    return Number(all) + (all == 1 ? " line: " : " lines: ") + Number(all - down) + " across, " +
           Number(down) + " down";
}

std::string LineNameWithReading(const TemplateRun& line, const std::string& reading) {
    return LineName(line) + ": " + reading;
}

std::string StepReading(const Puzzle& puzzle, const GameState& before, const GameState& after,
                        bool startOver) {
    if (startOver)
        return StartOverReading;
    // The cells a moved block left and the ones it took: the lines a sighted player sees change.
    std::vector<Cell> cells;
    for (int j = 0; j < BlockCount; ++j) {
        if (before.Blocks[j].Space == after.Blocks[j].Space)
            continue;
        // A space of -1, for a block that came from home or went there, yields cells off the
        // board. A block laid from home thus adds just the two cells it now covers.
        for (int32_t space : {before.Blocks[j].Space, after.Blocks[j].Space})
            for (Cell c : CellsOfSpace(puzzle, space))
                if (IsOnBoard(c))
                    cells.push_back(c);
    }
    if (cells.empty())
        return {};
    // The letters are those after the step, so a cell that a block left reads "blank" unless
    // another block covers it.
    const BoardLetters board = LettersOnBoard(puzzle, after);
    std::string text;
    // Going through the lines rather than the cells tells each line once, however many of its
    // cells changed, and keeps the reading order.
    for (const TemplateRun& line : LinesOfPuzzle(puzzle))
        if (Through(line, cells))
            text += (text.empty() ? "" : " ") + Told(board, line);
    return text;
}

std::string BoardReadAloud(const Puzzle& puzzle, const GameState& state, bool paused) {
    // This comes before any letter is looked up, so a paused game gives away neither the lines nor
    // the blocks at home.
    if (paused)
        return "The game is paused: the board is hidden.";
    const BoardLetters board = LettersOnBoard(puzzle, state);
    std::string text;
    for (const TemplateRun& line : LinesOfPuzzle(puzzle))
        text += (text.empty() ? "" : " ") + Told(board, line);
    std::string home;
    // The separator is made a std::string first, so that the letters after it are joined as text;
    // a literal plus a char would move a pointer instead.
    for (int j = 0; j < BlockCount; ++j)
        if (state.Blocks[j].Space < 0)
            home += std::string(home.empty() ? "" : ", ") + puzzle.BlockLetters[j][0] + " " +
                    puzzle.BlockLetters[j][1] + (Lying(j) ? " lying" : " standing");
    text += home.empty() ? " No block is at home." : " At home: " + home + ".";
    return text;
}
