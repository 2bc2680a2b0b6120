// SPDX-License-Identifier: GPL-3.0-or-later
// BoardMapping.cpp: the board's pixels for the game's cells and spaces.
#include "ui/BoardMapping.h"

#include "platform/TStringGrid.h"
#include "platform/Zoom.h"
#include "puzzle/KeyboardTargets.h"

#include <algorithm>

// Built from the grid at each call and kept nowhere, so the rectangles and corners worked out
// below follow a board that has been moved or resized.
BoardGeometry TBoardMapping::Geometry() const {
    const TGridGeometry grid = board_.Geometry();
    return {board_.Left(),    board_.Top(),      grid.Cols().Extent,
            grid.Rows().Extent, grid.Cols().Size, grid.Rows().Size};
}

PixelRect TBoardMapping::SpaceRect(const TemplateTable& table, int32_t space) const {
    const BoardGeometry geometry = Geometry();
    const auto [first, second] = SpaceCellsOf(table, space);
    const PixelRect a = geometry.CellRect(first.Col, first.Row);
    const PixelRect b = geometry.CellRect(second.Col, second.Row);
    // The least left and top with the greatest right and bottom span both cells, whichever comes
    // first and however the two lie to each other.
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

QRect TBoardMapping::SpaceOnScreen(const TemplateTable& table, int32_t space) const {
    const PixelRect r = SpaceRect(table, space);
    const QRect cells =
        ZoomOf(&board_).Span(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    const QWidget* client = board_.parentWidget();
    // Only the corner is mapped, after the zoom: a move between widgets does not change a size.
    return QRect(board_.viewport()->mapTo(client, cells.topLeft()), cells.size());
}

QPoint TBoardMapping::Corner(const TemplateTable& table, const BlockPlace& place,
                             const QPoint& home) const {
    // A block that lies on no space leaves here, before the table is asked for a space below zero.
    if (place.Space < 0)
        return home;
    const BoardGeometry geometry = Geometry();
    const Cell first = FirstCellOfSpace(table, place.Space);
    const PixelRect r = geometry.CellRect(first.Col, first.Row);
    const PixelPoint corner = geometry.ToWindow(r.Left, r.Top);
    // With the cell's corner at (40, 60) in the window, a dropped block goes to (41, 61) and one
    // placed otherwise to (40, 60).
    const int inside = place.How == Placement::Dropped ? 1 : 0;
    return {corner.X + inside, corner.Y + inside};
}
