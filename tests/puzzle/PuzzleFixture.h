// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleFixture.h: a plain letter block, the eight blocks at their homes, and the board's spaces.
#pragma once

#include "puzzle/BoardGeometry.h"
#include "puzzle/GameSession.h"
#include "puzzle/Moves.h"
#include "puzzle/PuzzleTables.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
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

// The eight spaces written out by hand, so the tests do not derive them from the table they check.
struct SpaceCellPair {
    Cell First;
    Cell Second;
};
constexpr SpaceCellPair SpaceCells[BlockCount] = {
    {{3, 0}, {4, 0}}, {{0, 1}, {1, 1}}, {{1, 2}, {2, 2}}, {{1, 3}, {2, 3}},
    {{2, 0}, {2, 1}}, {{3, 1}, {3, 2}}, {{4, 1}, {4, 2}}, {{0, 2}, {0, 3}},
};

// The block's top-left corner after a drop (one pixel inside the first cell) or a hint (on it).
inline PixelPoint DroppedAt(int space, const BoardGeometry& board = {}) {
    const Cell c = SpaceCells[space].First;
    return {board.Left() + c.Col * BoardCellSize + 1, board.Top() + c.Row * BoardCellSize + 1};
}
inline PixelPoint HintedAt(int space, const BoardGeometry& board = {}) {
    const Cell c = SpaceCells[space].First;
    return {board.Left() + c.Col * BoardCellSize, board.Top() + c.Row * BoardCellSize};
}

// A letter block with nothing but what the moves need; it keeps every cell text it is given,
// whatever its shape, and counts repaint requests.
class TestBlock {
  public:
    int32_t Index = -99;
    int32_t PlacedSpace = -99;
    int32_t CorrectSpace = -99;
    int32_t HomeLeft = -99;
    int32_t HomeTop = -99;

    TestBlock() = default;
    TestBlock(int left, int top, int cols, int rows)
        : left_(left), top_(top), cols_(cols), rows_(rows) {}

    int Left() const { return left_; }
    int Top() const { return top_; }
    void SetLeft(int v) { left_ = v; }
    void SetTop(int v) { top_ = v; }
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetCells(int col, int row, const std::string& text) { cells_[{col, row}] = text; }
    void Invalidate() { ++invalidateCount_; }

    PixelPoint Position() const { return {left_, top_}; }
    // "" for a cell never written.
    std::string Cells(int col, int row) const {
        const auto it = cells_.find({col, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    const std::map<std::pair<int, int>, std::string>& AllCells() const { return cells_; }
    int InvalidateCount() const { return invalidateCount_; }

  private:
    int left_ = 0;
    int top_ = 0;
    int cols_ = 2;
    int rows_ = 1;
    std::map<std::pair<int, int>, std::string> cells_;
    int invalidateCount_ = 0;
};

// Where SGH1..SGH4 (2 x 1) and SGV1..SGV4 (1 x 2) stand once the window is laid out.
struct BlockHome {
    int Left;
    int Top;
    int Cols;
    int Rows;
};
constexpr BlockHome DesignedHomes[BlockCount] = {
    {472, 32, 2, 1},  {592, 32, 2, 1}, {712, 32, 2, 1}, {832, 32, 2, 1},
    {472, 104, 1, 2}, {592, 96, 1, 2}, {712, 96, 1, 2}, {832, 96, 1, 2},
};

// Where the window plays: the designed homes, and the board at its designed place.
inline PlayArea DesignedArea() {
    PlayArea area;
    for (int j = 0; j < BlockCount; ++j)
        area.Homes[j] = {DesignedHomes[j].Left, DesignedHomes[j].Top};
    return area;
}

// The window's game state as the core sees it: eight blocks set up and loaded, the board at its
// designed place, and the hint counter.
class BlocksFixture : public ::testing::Test {
  protected:
    BlocksFixture() {
        for (int i = 0; i < BlockCount; ++i) {
            const BlockHome& h = DesignedHomes[i];
            blockStore_[i] = TestBlock(h.Left, h.Top, h.Cols, h.Rows);
            Blocks[i] = &blockStore_[i];
        }
        SetUpBlocks(Blocks);
        LoadPuzzle(Blocks, BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    }

    TestBlock& Block(int i) { return blockStore_[i]; }
    static PixelPoint Home(int i) { return {DesignedHomes[i].Left, DesignedHomes[i].Top}; }

    // A point well inside `cell`, in board pixels.
    static PixelPoint Inside(Cell cell) {
        return {cell.Col * BoardCellSize + 25, cell.Row * BoardCellSize + 25};
    }

    // What the platform does for a release over `cell`: the drop test must accept there first.
    // Returns whether the drop solved the puzzle.
    bool DropOver(int block, Cell cell) {
        const PixelPoint p = Inside(cell);
        EXPECT_TRUE(DropAccepts(&Block(block), Board, p.X, p.Y))
            << "block " << block << " refused over " << cell;
        return Drop(&Block(block), Board, p.X, p.Y, Blocks);
    }
    bool DropOn(int block, int space) { return DropOver(block, SpaceCells[space].First); }

    // A space of the block's own direction that is not its correct one.
    static int WrongSpaceFor(int block) {
        const int correct = Solution[block];
        return block < HorizontalBlockCount ? (correct + 1) % 4 : 4 + (correct - 4 + 1) % 4;
    }

    BlockList<TestBlock> Blocks{};
    BoardGeometry Board;
    int32_t HintCount = 0;

  private:
    std::array<TestBlock, BlockCount> blockStore_;
};
