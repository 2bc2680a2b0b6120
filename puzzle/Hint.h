// SPDX-License-Identifier: GPL-3.0-or-later
// Hint.h: one hint per click: take a wrong block off, else put a missing block on its space.
#pragma once

#include <cstdint>
#include <utility>

#include "GameState.h"
#include "Moves.h"
#include "Puzzle.h"

// Two spaces after the first full stop.
constexpr const char* NoMoreHintsText = "No more hints.  Puzzle is solved!";

// DrawOutOfRange: the draw answered outside 0..n-1, and no block was touched.
enum class HintOutcome { RemovedWrongBlock, PlacedMissingBlock, AlreadySolved, DrawOutOfRange };

inline bool IsWrong(const GameState& state, const Puzzle& puzzle, int j) {
    const int32_t space = state.Blocks[j].Space;
    return space >= 0 && space != puzzle.Solution[j];
}
inline bool IsUnplaced(const GameState& state, int j) {
    return state.Blocks[j].Space < 0;
}

struct HintResult {
    HintOutcome Outcome = HintOutcome::AlreadySolved;
    GameState After;
    // The block the hint moved, or -1.
    int Moved = -1;
};

namespace detail {
// The k-th block (1-based) of those that pass `test`, walking 0 to 7; -1 when fewer than k pass
// or k < 1.
template <class Test> int KthBlock(int k, Test test) {
    int count = 0;
    for (int j = 0; j < BlockCount; ++j)
        if (test(j) && ++count == k)
            return j;
    return -1;
}
} // namespace detail

// `draw(n)` returns an integer in 0..n-1, each equally likely; it is called at most once. The
// count grows on every hint, first. A placed block lies on its correct space, marked as hinted;
// no solved test follows a hint: a puzzle finished by hints earns no congratulations.
template <class Draw> HintResult TakeHint(const GameState& state, const Puzzle& puzzle, Draw&& draw) {
    HintResult result;
    result.After = state;
    ++result.After.HintCount;
    int wrong = 0;
    int unplaced = 0;
    for (int j = 0; j < BlockCount; ++j) {
        if (IsWrong(state, puzzle, j))
            ++wrong;
        else if (IsUnplaced(state, j))
            ++unplaced;
    }
    if (wrong >= 1) {
        const int j = detail::KthBlock(draw(wrong) + 1,
                                       [&](int b) { return IsWrong(state, puzzle, b); });
        if (j < 0) {
            result.Outcome = HintOutcome::DrawOutOfRange;
            return result;
        }
        result.After.Blocks[j] = {NoSpace, Placement::Home};
        result.Outcome = HintOutcome::RemovedWrongBlock;
        result.Moved = j;
        return result;
    }
    if (unplaced >= 1) {
        const int j = detail::KthBlock(draw(unplaced) + 1,
                                       [&](int b) { return IsUnplaced(state, b); });
        if (j < 0) {
            result.Outcome = HintOutcome::DrawOutOfRange;
            return result;
        }
        result.After.Blocks[j] = {puzzle.Solution[j], Placement::Hinted};
        result.Outcome = HintOutcome::PlacedMissingBlock;
        result.Moved = j;
        return result;
    }
    result.Outcome = HintOutcome::AlreadySolved;
    return result;
}
