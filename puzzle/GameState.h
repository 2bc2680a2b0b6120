// SPDX-License-Identifier: GPL-3.0-or-later
// GameState.h: a game in progress as a value: the space each block lies on, how it got there and
// how many hints were taken. The rules take and give this value (Moves.h, Hint.h), the window
// draws its blocks from it, a step that can be taken back holds the value before and after it,
// and what the player is told follows a change of it.
#pragma once

#include "Puzzle.h"
#include "PuzzleTables.h"

#include <array>
#include <cstdint>

// How a block came to lie where it lies. Where that puts it on the screen is the view's matter:
// a drop one pixel inside its space's corner, a hint on the corner itself.
enum class Placement : uint8_t { Home, Dropped, Hinted };

struct BlockPlace {
    int32_t Space = NoSpace;
    Placement How = Placement::Home;
};

inline bool operator==(const BlockPlace& a, const BlockPlace& b) {
    return a.Space == b.Space && a.How == b.How;
}
inline bool operator!=(const BlockPlace& a, const BlockPlace& b) {
    return !(a == b);
}

// A fresh state has every block home and no hint taken.
struct GameState {
    std::array<BlockPlace, BlockCount> Blocks{};
    int32_t HintCount = 0;
};

inline bool operator==(const GameState& a, const GameState& b) {
    return a.Blocks == b.Blocks && a.HintCount == b.HintCount;
}
inline bool operator!=(const GameState& a, const GameState& b) {
    return !(a == b);
}

// The steps of play that change the board, each one step of the history.
enum class StepKind { Drop, SendHome, Hint, StartOver };

// What a change of the state means for the player.
enum class Outcome {
    None,
    // The player's own move completed the puzzle: the congratulations.
    Solved,
    // A hint completed it: no congratulations, but the game is over all the same.
    FinishedByHint,
};

// The state that a step takes the game back or forth to. A hint taken back is still a hint
// taken: the count never falls, except by Start over itself, which counts afresh.
inline GameState Revisited(const GameState& target, const GameState& current, StepKind kind,
                           bool forwards) {
    GameState state = target;
    const bool countAfresh = kind == StepKind::StartOver && forwards;
    if (!countAfresh && state.HintCount < current.HintCount)
        state.HintCount = current.HintCount;
    return state;
}

// Every block on the space where the puzzle wants it.
inline bool IsSolved(const GameState& state, const Puzzle& puzzle) {
    for (int j = 0; j < BlockCount; ++j)
        if (state.Blocks[j].Space != puzzle.Solution[j])
            return false;
    return true;
}

// A change from `before` to `after`, made by a step of `kind` forwards (a redo is forwards) or
// taken back.
inline Outcome OutcomeOf(const GameState& before, const GameState& after, const Puzzle& puzzle,
                         StepKind kind, bool forwards) {
    if (IsSolved(before, puzzle) || !IsSolved(after, puzzle))
        return Outcome::None;
    return kind == StepKind::Hint && forwards ? Outcome::FinishedByHint : Outcome::Solved;
}
