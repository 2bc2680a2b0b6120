// SPDX-License-Identifier: GPL-3.0-or-later
// Moves.h: the rules of a game in progress, in the board's own terms: the drop test over a
// cell, a drop on a space, sending a block home, starting over and the solved test; and the
// loading of a puzzle's letters onto the blocks that show them.
//
// A move takes a GameState and gives the next one; no move knows where anything lies on the
// screen. The view maps a pointer to a cell and a state to its blocks' places.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameState.h"
#include "Puzzle.h"
#include "PuzzleTables.h"

// Blocks 0-3 lie (two columns by one row), 4-7 stand.
inline bool IsLyingBlock(int block) {
    return block < HorizontalBlockCount;
}
inline bool IsBlock(int block) {
    return block >= 0 && block < BlockCount;
}

// Whether `block` may be dropped with the pointer over `cell` of `table`: a lying block over
// the cells of lying spaces, a standing block over standing ones, never a block that lies on the
// board. Whether another block lies on the space is not looked at. A cell off the board (the
// pointer in no cell) and a number that is no block are refused.
inline bool DropAccepts(const GameState& state, const TemplateTable& table, int block, Cell cell) {
    if (!IsBlock(block) || state.Blocks[block].Space >= 0)
        return false;
    // A board larger than its cells has points in no cell; they must not read the table.
    if (!IsOnBoard(cell))
        return false;
    const int32_t space = table[cell.Col][cell.Row].Space;
    if (IsLyingBlock(block) && IsHorizontalForDropTest(space))
        return true;
    return !IsLyingBlock(block) && IsVerticalForDropTest(space);
}

// `block` dropped on `space`, as the drop test over the space's cells allows it; none where it
// refuses, or where `table` has no such space.
inline std::optional<GameState> DropOn(const GameState& state, const TemplateTable& table,
                                       int block, int32_t space) {
    if (!DropAccepts(state, table, block, FirstCellOfSpace(table, space)))
        return std::nullopt;
    GameState next = state;
    next.Blocks[block] = {space, Placement::Dropped};
    return next;
}

// The space whose cell `cell` is, NoSpace off the template or off the board.
inline int32_t SpaceAt(const TemplateTable& table, Cell cell) {
    return IsOnBoard(cell) ? table[cell.Col][cell.Row].Space : NoSpace;
}

// A drop on the window background: the player takes the block off the template.
inline GameState SendHome(const GameState& state, int block) {
    GameState next = state;
    if (IsBlock(block))
        next.Blocks[block] = {NoSpace, Placement::Home};
    return next;
}

// Every block home, no hints counted.
inline GameState StartOver(const GameState& /*state*/) {
    return GameState{};
}

// "we" once the player has asked for a hint.
inline std::string SolvedText(int32_t hintCount) {
    return std::string("Congratualtions, ") + (hintCount > 0 ? "we" : "you") + " did it!!";
}

template <class Block> using BlockList = std::array<Block*, BlockCount>;

// The loop always covers the eight blocks whatever the highest indices say, and the direction
// comes from the index, not from the block's shape. Both highest indices are accepted so the
// call reads like the tables it is given; they do not shorten the loop. A block here is any type
// with an int32_t CorrectSpace and SetCells(col, row, text).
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
