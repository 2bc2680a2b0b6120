// SPDX-License-Identifier: GPL-3.0-or-later
// GridGeometry.cpp: where a grid's cells lie, columns and rows alike.
#include "platform/GridGeometry.h"

#include <algorithm>

int TGridAxis::IndexAt(int pos) const {
    // Division truncates toward zero, so without the first test pixel -5 would land in cell 0.
    if (pos < 0 || pos >= Extent || Size <= 0)
        return -1;
    const int index = pos / Size;
    return index < Count ? index : -1;
}

bool TGridAxis::InView(int index) const {
    return index >= 0 && index < Count && Start(index) < Extent;
}

int TGridAxis::FirstMeeting(int from) const {
    if (Size <= 0)
        return 0;
    // A start past the last cell gives Count, which EndMeeting never exceeds, so a loop between
    // the two runs zero times.
    return std::clamp(std::max(0, from) / Size, 0, Count);
}

int TGridAxis::EndMeeting(int to) const {
    if (Size <= 0)
        return 0;
    // Rounds up, so a partly covered cell counts: with Size 20, to = 41 gives 60 / 20 = 3, taking
    // in cell 2, which starts at pixel 40.
    const int end = (std::min(to, Extent) + Size - 1) / Size;
    return std::clamp(end, 0, Count);
}

TGridCoord TGridGeometry::CellAt(int x, int y) const {
    const int col = cols_.IndexAt(x);
    const int row = rows_.IndexAt(y);
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

TRect TGridGeometry::CellRect(int col, int row) const {
    if (!cols_.InView(col) || !rows_.InView(row))
        return {0, 0, 0, 0};
    return {cols_.Start(col), rows_.Start(row), cols_.Start(col) + cols_.Size,
            rows_.Start(row) + rows_.Size};
}
