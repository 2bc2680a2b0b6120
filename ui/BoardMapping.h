// SPDX-License-Identifier: GPL-3.0-or-later
// BoardMapping.h: where the game's terms meet the window's pixels: a pointer over the board to
// a cell, a space to its rectangle, a block's place in the game to its corner in the window.
#pragma once

#include "puzzle/BoardGeometry.h"
#include "puzzle/GameState.h"
#include "puzzle/PuzzleTables.h"

#include <QPoint>
#include <QRect>

class TStringGrid;

// The board as the window lays it out now, read afresh at each call: its place and its cells'
// sizes in design pixels, which the window draws at its zoom.
class TBoardMapping {
  public:
    explicit TBoardMapping(const TStringGrid& board) : board_(board) {}

    // The board's cell arithmetic on the grid's settings.
    BoardGeometry Geometry() const;
    // The cell under a point in the board's design pixels, {-1, -1} in none.
    Cell CellAt(int x, int y) const { return Geometry().MouseToCell(x, y); }
    // Both cells of `space` on `table`, in the board's design pixels.
    PixelRect SpaceRect(const TemplateTable& table, int32_t space) const;
    // The same on the screen: the window's client pixels at the zoom.
    QRect SpaceOnScreen(const TemplateTable& table, int32_t space) const;
    // The top-left corner of a block lying as `place` says, in the window's design pixels: a
    // drop one pixel inside its space's first cell, a hint on the cell's corner, home at `home`.
    // A block on a space's far cell thus lands on the first, and a dropped block leaves the
    // space's top row and left column bare for a second block to be dropped over.
    QPoint Corner(const TemplateTable& table, const BlockPlace& place, const QPoint& home) const;

  private:
    const TStringGrid& board_;
};
