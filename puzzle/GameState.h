// SPDX-License-Identifier: GPL-3.0-or-later
// GameState.h: a game in progress as a value: where each block lies, how it got there and how
// many hints were taken. The rules play each step on the value (StateBlocks), the window lays
// its blocks out from it, a step that can be taken back holds the value before and after it,
// and what the player is told follows a change of it.
#pragma once

#include "Moves.h"
#include "Puzzle.h"

#include <array>
#include <cstdint>
#include <string>

// How a block came to lie where it lies: a drop puts it one pixel inside its space's corner, a
// hint on the corner itself.
enum class Placement : uint8_t { Home, Dropped, Hinted };

struct BlockPlace {
    int32_t Space = NoSpace;
    Placement How = Placement::Home;
    int32_t Left = 0;
    int32_t Top = 0;
};

inline bool operator==(const BlockPlace& a, const BlockPlace& b) {
    return a.Space == b.Space && a.How == b.How && a.Left == b.Left && a.Top == b.Top;
}
inline bool operator!=(const BlockPlace& a, const BlockPlace& b) {
    return !(a == b);
}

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

// The state the blocks show after a step of `kind` moved them; a block whose place changed came
// there the way the step puts blocks, the others keep how they came where they are.
template <class Block>
GameState StateAfter(const GameState& before, const BlockList<Block>& blocks, int32_t hintCount,
                     StepKind kind) {
    GameState state;
    state.HintCount = hintCount;
    for (int j = 0; j < BlockCount; ++j) {
        const Block& b = *blocks[j];
        BlockPlace& place = state.Blocks[j];
        place.Space = b.PlacedSpace;
        place.Left = b.Left();
        place.Top = b.Top();
        const BlockPlace& was = before.Blocks[j];
        if (place.Space < 0)
            place.How = Placement::Home;
        else if (place.Space == was.Space && place.Left == was.Left && place.Top == was.Top)
            place.How = was.How;
        else
            place.How = kind == StepKind::Hint ? Placement::Hinted : Placement::Dropped;
    }
    return state;
}

// The state of blocks that all stand at home.
template <class Block> GameState HomeState(const BlockList<Block>& blocks) {
    GameState state;
    for (int j = 0; j < BlockCount; ++j)
        state.Blocks[j] = {NoSpace, Placement::Home, blocks[j]->HomeLeft, blocks[j]->HomeTop};
    return state;
}

// A block of a game's state as the rules of Moves.h and Hint.h take a block: where the state
// puts it, with the home, the shape and the correct space of the block it stands for. The
// letters stay with the blocks that show them.
struct StateBlock {
    int32_t Index = 0;
    int32_t PlacedSpace = NoSpace;
    int32_t CorrectSpace = NoSpace;
    int32_t HomeLeft = 0;
    int32_t HomeTop = 0;
    int32_t LeftPos = 0;
    int32_t TopPos = 0;
    int Cols = 2;
    int Rows = 1;

    int Left() const { return LeftPos; }
    int Top() const { return TopPos; }
    void SetLeft(int v) { LeftPos = v; }
    void SetTop(int v) { TopPos = v; }
    int ColCount() const { return Cols; }
    int RowCount() const { return Rows; }
    void SetCells(int /*col*/, int /*row*/, const std::string& /*text*/) {}
    void Invalidate() {}
};

// The blocks of `state` for the rules to play a step on; StateAfter reads the step back.
class StateBlocks {
  public:
    template <class Block> StateBlocks(const GameState& state, const BlockList<Block>& blocks) {
        for (int j = 0; j < BlockCount; ++j) {
            const Block& b = *blocks[j];
            const BlockPlace& place = state.Blocks[j];
            store_[j] = {b.Index,    place.Space, b.CorrectSpace,  b.HomeLeft,     b.HomeTop,
                         place.Left, place.Top,   b.ColCount(),    b.RowCount()};
            list_[j] = &store_[j];
        }
    }
    // Blocks of the puzzle's correct spaces, with no home or shape: enough for the solved test.
    StateBlocks(const GameState& state, const Puzzle& puzzle) {
        for (int j = 0; j < BlockCount; ++j) {
            store_[j].Index = j;
            store_[j].PlacedSpace = state.Blocks[j].Space;
            store_[j].CorrectSpace = puzzle.Solution[j];
            list_[j] = &store_[j];
        }
    }
    StateBlocks(const StateBlocks&) = delete;
    StateBlocks& operator=(const StateBlocks&) = delete;

    const BlockList<StateBlock>& List() const { return list_; }
    StateBlock& operator[](int j) { return store_[j]; }

  private:
    std::array<StateBlock, BlockCount> store_{};
    BlockList<StateBlock> list_{};
};

// The rules' solved test on a state.
inline bool IsSolved(const GameState& state, const Puzzle& puzzle) {
    return IsSolved(StateBlocks(state, puzzle).List());
}

// A change from `before` to `after`, made by a step of `kind` forwards (a redo is forwards) or
// taken back.
inline Outcome OutcomeOf(const GameState& before, const GameState& after, const Puzzle& puzzle,
                         StepKind kind, bool forwards) {
    if (IsSolved(before, puzzle) || !IsSolved(after, puzzle))
        return Outcome::None;
    return kind == StepKind::Hint && forwards ? Outcome::FinishedByHint : Outcome::Solved;
}

// Puts every block where `state` says.
template <class Block> void LayOut(const BlockList<Block>& blocks, const GameState& state) {
    for (int j = 0; j < BlockCount; ++j) {
        Block& b = *blocks[j];
        const BlockPlace& place = state.Blocks[j];
        b.PlacedSpace = place.Space;
        b.SetLeft(place.Left);
        b.SetTop(place.Top);
        b.Invalidate();
    }
}
