// SPDX-License-Identifier: GPL-3.0-or-later
// BoardGeometry.cpp: pointer-to-cell and cell rectangles for the 5 x 4 board.
#include "BoardGeometry.h"

Cell BoardGeometry::MouseToCell(int x, int y) const {
    // Negative points are refused before the division, which rounds toward zero: x = -1 over a
    // width of 51 would give column 0.
    if (x < 0 || y < 0 || x >= ClientWidth || y >= ClientHeight)
        return {-1, -1};
    const int col = x / ColWidth;
    const int row = y / RowHeight;
    // A client area larger than its cells leaves a strip past the last ones.
    if (col >= BoardCols || row >= BoardRows)
        return {-1, -1};
    return {col, row};
}

PixelRect BoardGeometry::CellRect(int col, int row) const {
    const int left = col * ColWidth;
    const int top = row * RowHeight;
    return {left, top, left + ColWidth, top + RowHeight};
}
