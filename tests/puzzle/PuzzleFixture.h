// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleFixture.h: a plain letter block for loading, a game's state played by the rules, and the
// board's spaces.
#pragma once

#include "puzzle/BoardGeometry.h"
#include "puzzle/GameSession.h"
#include "puzzle/Hint.h"
#include "puzzle/Moves.h"
#include "puzzle/PuzzleTables.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

inline std::ostream& operator<<(std::ostream& os, Cell c) {
    return os << '(' << c.Col << ", " << c.Row << ')';
}
inline std::ostream& operator<<(std::ostream& os, PixelPoint p) {
    return os << '(' << p.X << ", " << p.Y << ')';
}
inline std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << '{' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << '}';
}
inline std::ostream& operator<<(std::ostream& os, const BlockPlace& p) {
    const char* how = p.How == Placement::Home ? "home" : p.How == Placement::Dropped ? "dropped" : "hinted";
    return os << '{' << p.Space << ", " << how << '}';
}
inline std::ostream& operator<<(std::ostream& os, const GameState& s) {
    os << "{hints " << s.HintCount;
    for (const BlockPlace& p : s.Blocks)
        os << ' ' << p;
    return os << '}';
}

// The eight spaces written out by hand, so the tests do not derive them from the table they check.
struct SpaceCellPair {
    Cell First;
    Cell Second;
};
constexpr SpaceCellPair SpaceCells[BlockCount] = {
    {{3, 0}, {4, 0}}, {{0, 1}, {1, 1}}, {{1, 2}, {2, 2}}, {{1, 3}, {2, 3}},
    {{2, 0}, {2, 1}}, {{3, 1}, {3, 2}}, {{4, 1}, {4, 2}}, {{0, 2}, {0, 3}},
};

// A letter block with nothing but what loading a puzzle needs; it keeps every cell text it is
// given, whatever its shape.
class TestBlock {
  public:
    int32_t CorrectSpace = -99;

    TestBlock() = default;
    TestBlock(int cols, int rows) : cols_(cols), rows_(rows) {}

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetCells(int col, int row, const std::string& text) { cells_[{col, row}] = text; }
    // "" for a cell never written.
    std::string Cells(int col, int row) const {
        const auto it = cells_.find({col, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    const std::map<std::pair<int, int>, std::string>& AllCells() const { return cells_; }

  private:
    int cols_ = 2;
    int rows_ = 1;
    std::map<std::pair<int, int>, std::string> cells_;
};

// Eight blocks, lying ones two columns by one row, standing ones one by two.
inline std::array<TestBlock, BlockCount> DesignedBlocks() {
    std::array<TestBlock, BlockCount> store;
    for (int i = 0; i < BlockCount; ++i)
        store[i] = i < HorizontalBlockCount ? TestBlock(2, 1) : TestBlock(1, 2);
    return store;
}
inline BlockList<TestBlock> ListOf(std::array<TestBlock, BlockCount>& store) {
    BlockList<TestBlock> list{};
    for (int i = 0; i < BlockCount; ++i)
        list[i] = &store[i];
    return list;
}

// A game of `puzzle` played by the rules on its state, as the session plays it.
class BlocksFixture : public ::testing::Test {
  protected:
    int32_t PlacedSpace(int j) const { return State.Blocks[j].Space; }
    Placement How(int j) const { return State.Blocks[j].How; }

    // A release over `cell`: the drop test must accept there first, then the block goes onto
    // the cell's space. Returns whether the drop solved the puzzle.
    bool DropOver(int block, Cell cell) {
        EXPECT_TRUE(DropAccepts(State, P.Template, block, cell))
            << "block " << block << " refused over " << cell;
        return DropOn(block, SpaceAt(P.Template, cell));
    }
    bool DropOn(int block, int space) {
        const std::optional<GameState> next = ::DropOn(State, P.Template, block, space);
        EXPECT_TRUE(next) << "block " << block << " refused on space " << space;
        if (!next)
            return false;
        State = *next;
        return IsSolved(State, P);
    }
    void SendHome(int block) { State = ::SendHome(State, block); }
    void StartOver() { State = ::StartOver(State); }
    template <class Draw> HintOutcome Click(Draw&& draw) {
        const HintResult hint = TakeHint(State, P, draw);
        State = hint.After;
        return hint.Outcome;
    }

    // A space of the block's own direction that is not its correct one.
    int WrongSpaceFor(int block) const {
        const int correct = P.Solution[block];
        return block < HorizontalBlockCount ? (correct + 1) % 4 : 4 + (correct - 4 + 1) % 4;
    }

    Puzzle P = BuiltInPuzzle();
    GameState State;
};
