// SPDX-License-Identifier: GPL-3.0-or-later
// Hint.h: one hint per click: take a wrong block off, else put a missing block on its space.
#pragma once

#include <cstdint>
#include <utility>

#include "Moves.h"

// Two spaces after the first full stop.
constexpr const char* NoMoreHintsText = "No more hints.  Puzzle is solved!";

// DrawOutOfRange: the draw answered outside 0..n-1, and no block was touched.
enum class HintOutcome { RemovedWrongBlock, PlacedMissingBlock, AlreadySolved, DrawOutOfRange };

template <class Block> bool IsWrong(const Block& b) {
    return b.PlacedSpace >= 0 && b.PlacedSpace != b.CorrectSpace;
}
template <class Block> bool IsUnplaced(const Block& b) { return b.PlacedSpace < 0; }

// Unlike a drop, the block goes on the cell's corner itself, without the extra pixel.
template <class Block, class Board>
void PlaceCorrectly(Block& block, const Board& board, const TemplateTable& table) {
    block.PlacedSpace = block.CorrectSpace;
    const Cell first = FirstCellOfSpace(table, block.CorrectSpace);
    const auto r = board.CellRect(first.Col, first.Row);
    block.SetLeft(board.Left() + r.Left);
    block.SetTop(board.Top() + r.Top);
}
template <class Block, class Board> void PlaceCorrectly(Block& block, const Board& board) {
    PlaceCorrectly(block, board, BuiltInTemplate);
}

namespace detail {
// The k-th block (1-based) of those that pass `test`, walking 0 to 7; nullptr when fewer than k
// pass or k < 1.
template <class Block, class Test> Block* KthBlock(const BlockList<Block>& blocks, int k, Test test) {
    int count = 0;
    for (Block* b : blocks)
        if (test(*b) && ++count == k)
            return b;
    return nullptr;
}
} // namespace detail

// `draw(n)` returns an integer in 0..n-1, each equally likely; it is called at most once.
// No solved test follows a hint: a puzzle finished by hints earns no congratulations.
template <class Block, class Board, class Draw>
HintOutcome HintClick(const BlockList<Block>& blocks, int32_t& hintCount, const Board& board,
                      const TemplateTable& table, Draw&& draw) {
    ++hintCount;
    int wrong = 0;
    int unplaced = 0;
    for (const Block* b : blocks) {
        if (IsWrong(*b))
            ++wrong;
        else if (IsUnplaced(*b))
            ++unplaced;
    }
    if (wrong >= 1) {
        Block* block = detail::KthBlock(blocks, draw(wrong) + 1,
                                        [](const Block& b) { return IsWrong(b); });
        if (!block)
            return HintOutcome::DrawOutOfRange;
        SendHome(*block);
        return HintOutcome::RemovedWrongBlock;
    }
    if (unplaced >= 1) {
        Block* block = detail::KthBlock(blocks, draw(unplaced) + 1,
                                        [](const Block& b) { return IsUnplaced(b); });
        if (!block)
            return HintOutcome::DrawOutOfRange;
        PlaceCorrectly(*block, board, table);
        return HintOutcome::PlacedMissingBlock;
    }
    return HintOutcome::AlreadySolved;
}

// The same on the built-in template.
template <class Block, class Board, class Draw>
HintOutcome HintClick(const BlockList<Block>& blocks, int32_t& hintCount, const Board& board,
                      Draw&& draw) {
    return HintClick(blocks, hintCount, board, BuiltInTemplate, std::forward<Draw>(draw));
}
