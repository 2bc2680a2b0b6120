// SPDX-License-Identifier: GPL-3.0-or-later
// GridGeometry.h: where a grid's cells lie, columns and rows alike.
#pragma once

#include "platform/VclTypes.h"

// One axis of a grid: Count cells of Size pixels each, lying without gaps from pixel 0 of the
// client area, which is Extent pixels long. A cell is in view when it starts within the client,
// though the client may cut it off.
struct TGridAxis {
    int Count;
    int Size;
    int Extent;

    // The cell that covers pos, or -1 outside the client and past the last cell.
    int IndexAt(int pos) const;
    bool InView(int index) const;
    int Start(int index) const { return index * Size; }
    // The cells in view that meet the pixels from..to-1: the first, and one past the last.
    int FirstMeeting(int from) const;
    int EndMeeting(int to) const;
};

class TGridGeometry {
  public:
    TGridGeometry(TGridAxis cols, TGridAxis rows) : cols_(cols), rows_(rows) {}

    const TGridAxis& Cols() const { return cols_; }
    const TGridAxis& Rows() const { return rows_; }

    // {-1, -1} for a point in no cell.
    TGridCoord CellAt(int x, int y) const;
    // The whole cell, also where the client cuts it off; {0, 0, 0, 0} for a cell not in view.
    TRect CellRect(int col, int row) const;

  private:
    TGridAxis cols_;
    TGridAxis rows_;
};
