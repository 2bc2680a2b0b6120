// SPDX-License-Identifier: GPL-3.0-or-later
// GridSettings.h: the settings of the game's board and letter blocks, on fresh grids for tests.
#pragma once

#include "platform/TStringGrid.h"

// The board's settings: 5 x 4 cells of 51 pixels, no border.
inline void MakeBoard(TStringGrid& grid, int width = 255, int height = 204) {
    grid.setGeometry(0, 0, width, height);
    grid.SetRowCount(4);
    grid.SetDefaultColWidth(51);
    grid.SetDefaultRowHeight(51);
    grid.SetBorderStyle(TStringGrid::bsNone);
}

// A letter block's settings on a fresh grid: sizes, counts, automatic drag.
inline void MakeBlock(TStringGrid& grid, int width, int height, int cols, int rows) {
    grid.setGeometry(0, 0, width, height);
    grid.SetDefaultColWidth(48);
    grid.SetDefaultRowHeight(48);
    grid.SetRowCount(rows);
    grid.SetColCount(cols);
    grid.SetDragMode(TStringGrid::dmAutomatic);
}
