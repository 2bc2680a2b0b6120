// SPDX-License-Identifier: GPL-3.0-or-later
// Moves.h: the rules of a game in progress: set-up, the drop test, the drop, sending blocks home,
// starting over and the solved test.
//
// The state lives in the blocks themselves, as it does in the window. A block here is any type
// with the five int32_t fields Index, PlacedSpace, CorrectSpace, HomeLeft and HomeTop and with
//   int Left() const, int Top() const, void SetLeft(int), void SetTop(int),
//   int ColCount() const, int RowCount() const,
//   void SetCells(int col, int row, const std::string& text), void Invalidate().
// A board is any type with Left(), Top(), MouseToCell(x, y) and CellRect(col, row) as in
// BoardGeometry. The window passes its widgets; the tests pass plain structs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "BoardGeometry.h"
#include "Puzzle.h"
#include "PuzzleTables.h"

template <class Block> using BlockList = std::array<Block*, BlockCount>;

// Each block's home is where it stands when this runs, so call it once the layout is final.
template <class Block> void SetUpBlocks(const BlockList<Block>& blocks) {
    for (int i = 0; i < BlockCount; ++i) {
        Block& b = *blocks[i];
        b.PlacedSpace = NoSpace;
        b.CorrectSpace = NoSpace;
        b.Index = i;
        b.HomeLeft = b.Left();
        b.HomeTop = b.Top();
    }
}

// The loop always covers the eight blocks whatever the highest indices say, and the direction
// comes from the index, not from the block's shape. Both highest indices are accepted so the
// call reads like the tables it is given; they do not shorten the loop.
template <class Block>
void LoadPuzzle(const BlockList<Block>& blocks, const TBlockLetters* letters, int /*lettersHigh*/,
                const int32_t* solution, int /*solutionHigh*/) {
    for (int j = 0; j < BlockCount; ++j) {
        Block& b = *blocks[j];
        b.SetCells(0, 0, std::string(1, letters[j][0]));
        if (j >= HorizontalBlockCount)
            b.SetCells(0, 1, std::string(1, letters[j][1]));
        else
            b.SetCells(1, 0, std::string(1, letters[j][1]));
        b.CorrectSpace = solution[j];
    }
}

// The same load from a puzzle value, for puzzles other than the built-in one.
template <class Block> void LoadPuzzle(const BlockList<Block>& blocks, const Puzzle& puzzle) {
    LoadPuzzle(blocks, puzzle.BlockLetters, BlockLettersHigh, puzzle.Solution, SolutionHigh);
}

// Whether the board, laid out as `table`, accepts `source` with the pointer at (x, y) in board
// pixels. A null source stands for a dragged control that is not a block.
template <class Block, class Board>
bool DropAccepts(const Block* source, const Board& board, int x, int y,
                 const TemplateTable& table) {
    if (source == nullptr)
        return false;
    const Cell cell = board.MouseToCell(x, y);
    if (source->PlacedSpace >= 0)
        return false;
    // A board larger than its cells has points in no cell; they must not read the table.
    if (!IsOnBoard(cell))
        return false;
    const int32_t space = table[cell.Col][cell.Row].Space;
    if (source->RowCount() == 1 && IsHorizontalForDropTest(space))
        return true;
    return source->ColCount() == 1 && IsVerticalForDropTest(space);
}

// The same on the built-in template.
template <class Block, class Board>
bool DropAccepts(const Block* source, const Board& board, int x, int y) {
    return DropAccepts(source, board, x, y, BuiltInTemplate);
}

template <class Block> bool IsSolved(const BlockList<Block>& blocks) {
    for (const Block* b : blocks)
        if (b->PlacedSpace != b->CorrectSpace)
            return false;
    return true;
}

// "we" once the player has asked for a hint.
inline std::string SolvedText(int32_t hintCount) {
    return std::string("Congratualtions, ") + (hintCount > 0 ? "we" : "you") + " did it!!";
}

// Snaps `source` onto the space under (x, y), one pixel inside the corner of the space's first
// cell, and reports whether the puzzle is now solved. A drop the drop test refuses at that point
// changes nothing: off the template the cell has no first cell to look up.
template <class Block, class Board>
bool Drop(Block* source, const Board& board, int x, int y, const BlockList<Block>& blocks,
          const TemplateTable& table) {
    if (!DropAccepts(source, board, x, y, table))
        return false;
    const Cell cell = FirstCellOf(table, board.MouseToCell(x, y));
    const auto r = board.CellRect(cell.Col, cell.Row);
    source->SetLeft(r.Left + board.Left() + 1);
    source->SetTop(r.Top + board.Top() + 1);
    source->PlacedSpace = table[cell.Col][cell.Row].Space;
    source->Invalidate();
    return IsSolved(blocks);
}

// The same on the built-in template.
template <class Block, class Board>
bool Drop(Block* source, const Board& board, int x, int y, const BlockList<Block>& blocks) {
    return Drop(source, board, x, y, blocks, BuiltInTemplate);
}

// A drop on the window background: the player takes the block off the template.
template <class Block> void SendHome(Block& block) {
    block.SetLeft(block.HomeLeft);
    block.SetTop(block.HomeTop);
    block.PlacedSpace = NoSpace;
}

// Start over on another puzzle, or on the current one when it is not the built-in one: every
// block home, no hints counted, `puzzle` loaded.
template <class Block>
void StartOver(const BlockList<Block>& blocks, int32_t& hintCount, const Puzzle& puzzle) {
    for (Block* b : blocks) {
        b->PlacedSpace = NoSpace;
        b->CorrectSpace = NoSpace;
        b->SetLeft(b->HomeLeft);
        b->SetTop(b->HomeTop);
    }
    hintCount = 0;
    LoadPuzzle(blocks, puzzle);
}

// Start over on the built-in puzzle, the constant tables.
template <class Block> void StartOver(const BlockList<Block>& blocks, int32_t& hintCount) {
    StartOver(blocks, hintCount, BuiltInPuzzle());
}
