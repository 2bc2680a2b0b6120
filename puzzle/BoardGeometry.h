// SPDX-License-Identifier: GPL-3.0-or-later
// BoardGeometry.h: the board's cell arithmetic, pixels to cells and cells to pixels.
#pragma once

#include "PuzzleTables.h"

constexpr int BoardCellSize = 51;
constexpr int BoardDesignLeft = 472;
constexpr int BoardDesignTop = 224;

// Right and Bottom lie one past the last pixel.
struct PixelRect {
    int Left;
    int Top;
    int Right;
    int Bottom;
    friend bool operator==(const PixelRect& a, const PixelRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

struct PixelPoint {
    int X;
    int Y;
    friend bool operator==(PixelPoint a, PixelPoint b) { return a.X == b.X && a.Y == b.Y; }
};

// The board as the moves see it: its place in the window and the size of its cells. Any type
// with Left(), Top(), MouseToCell(x, y) -> Cell and CellRect(col, row) -> {Left, Top, ...}
// serves the moves; the window adapts its grid control, tests use this one.
struct BoardGeometry {
    int BoardLeft = BoardDesignLeft;
    int BoardTop = BoardDesignTop;
    int ClientWidth = BoardCols * BoardCellSize;
    int ClientHeight = BoardRows * BoardCellSize;
    int ColWidth = BoardCellSize;
    int RowHeight = BoardCellSize;

    int Left() const { return BoardLeft; }
    int Top() const { return BoardTop; }
    // {-1, -1} for a point that lies in no cell, as in a board larger than its cells.
    Cell MouseToCell(int x, int y) const;
    PixelRect CellRect(int col, int row) const;
    // A point in board pixels as a point in the window's client area.
    PixelPoint ToWindow(int x, int y) const { return {x + BoardLeft, y + BoardTop}; }
};
