// SPDX-License-Identifier: GPL-3.0-or-later
// TStringGrid.h: the string grid control: cells of text, owner-drawn cells, drag source and target.
#pragma once

#include "platform/DragDrop.h"
#include "platform/GridGeometry.h"
#include "platform/TCanvas.h"
#include "platform/VclTypes.h"

#include <QAbstractScrollArea>
#include <QString>
#include <map>
#include <string>
#include <utility>

// Cells lie without gaps or lines from the client area's top-left corner and are painted by
// the OnDrawCell handler alone; the grid draws no text, selection or focus mark of its own, so
// focus and keys change nothing on the screen. It never scrolls. The client area is the
// viewport: all pixel positions (MouseToCell, CellRect, the drawing surface, drag positions) are
// viewport pixels of the design. On a zoomed window the grid, its cells, its edge and what its
// handlers draw are drawn at the zoom; the numbers it takes and gives stay the design's.
class TStringGrid : public QAbstractScrollArea, public TDragTarget {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)

  public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    // In automatic mode a left press starts a drag of the grid at once.
    enum TDragMode { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const { return colCount_; }
    void SetColCount(int value);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode value);

    // Position and outer size (border included) in the parent's design pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);

    // An empty string for a cell that was never set or lies outside the grid; cells outside
    // the grid cannot be set.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    void SetCells(int col, int row, const std::string& text);

    // {-1, -1} for a point in no cell (beyond the last column or row, or outside the client).
    TGridCoord MouseToCell(int x, int y) const;
    // The whole cell, also where the client area cuts it off; {0, 0, 0, 0} for a cell that
    // starts outside the client area or lies outside the grid.
    TRect CellRect(int col, int row) const;
    TGridGeometry Geometry() const;

    TCanvas& Canvas() { return canvas_; }
    void Invalidate();
    // Takes the place and the edge of its window's zoom.
    void ApplyZoom();

    QSize sizeHint() const override;

    // As a drag target: the viewport's pixels, and the OnDragOver and OnDragDrop handlers.
    QWidget* DragClient() override;
    bool DragOver(QWidget* Source, const QPoint& pos, TDragState State) override;
    void DragDrop(QWidget* Source, const QPoint& pos) override;

  signals:
    // Once for each cell that meets the area being painted, on the bound drawing surface.
    void OnDrawCell(TStringGrid* Sender, int ACol, int ARow, const TRect& Rect,
                    TGridDrawState State);
    // Accept comes in as true; the handler clears it to refuse. A grid without a handler
    // refuses.
    void OnDragOver(QWidget* Sender, QWidget* Source, int X, int Y, TDragState State,
                    bool& Accept);
    void OnDragDrop(QWidget* Sender, QWidget* Source, int X, int Y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The client area in design pixels.
    QSize ClientSize() const;
    void SetDesignRect(const QRect& design);
    void UseEdge();
    void InvalidateCell(int col, int row);

    int colCount_ = 5;
    int rowCount_ = 5;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TBorderStyle borderStyle_ = bsSingle;
    TDragMode dragMode_ = dmManual;

    std::map<std::pair<int, int>, QString> cells_;
    TCanvas canvas_;
};
