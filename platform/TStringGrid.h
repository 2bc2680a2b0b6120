// TStringGrid.h: the string grid control: cells of text, owner-drawn cells, scrolling, drag source.
#pragma once

#include "platform/TCanvas.h"
#include "platform/VclTypes.h"

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TStringGrid;

using TDrawCellEvent = std::function<void(TStringGrid* Sender, int ACol, int ARow,
                                          const TRect& Rect, TGridDrawState State)>;

// Cells are laid out from the client area's top-left corner: the fixed columns and rows first,
// then the scrollable ones from LeftCol and TopRow on. A line of GridLineWidth pixels follows a
// cell only where the options ask for lines there; otherwise cells lie with no gap.
// The client area is the viewport: all pixel positions (MouseToCell, CellRect, the drawing
// surface, drag positions) are viewport pixels.
class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE SetGridLineWidth)
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing)
    Q_PROPERTY(int Options READ Options WRITE SetOptions)
    Q_PROPERTY(int ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int DragMode READ DragMode WRITE SetDragMode)

  public:
    using TDrawCellEvent = ::TDrawCellEvent;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const { return colCount_; }
    // Keeps at least one scrollable column: FixedCols shrinks to fit.
    void SetColCount(int value);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value);
    int FixedCols() const { return fixedCols_; }
    // Ignored unless it leaves at least one scrollable column.
    void SetFixedCols(int value);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int value);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int value);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    int Options() const { return options_; }
    void SetOptions(int value);
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int value);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int value);
    int DragMode() const { return dragMode_; }
    void SetDragMode(int value);

    // Position and outer size (border included) in the parent's pixels.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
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
    // is scrolled out of view or lies outside the grid.
    TRect CellRect(int col, int row) const;

    TCanvas& Canvas() { return canvas_; }
    void Invalidate();

    TDrawCellEvent OnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(TDrawCellEvent handler);

    // The current (focused) cell and the first scrollable column and row in view.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int value);
    void SetRow(int value);
    int LeftCol() const { return leftCol_; }
    int TopRow() const { return topRow_; }
    void SetLeftCol(int value);
    void SetTopRow(int value);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // The grid's own picture of one cell, used when DefaultDrawing is on.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);

  private:
    struct Span {
        int Index; // the column or row
        int Start;
        int Size; // the cell without the line after it
    };
    struct Layout {
        QSize Client;
        std::vector<Span> Cols; // the columns in view, fixed ones first
        std::vector<Span> Rows;
    };

    int ColLineWidth(int col) const;
    int RowLineWidth(int row) const;
    QSize ClientSizeFor(bool* horizontalBar, bool* verticalBar) const;
    QSize ClientSize() const;
    Layout CurrentLayout() const;
    int MaxLeftCol(int clientWidth) const;
    int MaxTopRow(int clientHeight) const;
    TGridDrawState StateOf(int col, int row) const;
    void DrawGridLines(QPainter& painter, const Layout& layout);
    void DrawFocus(QPainter& painter, const TRect& rect);
    void Relayout();
    void UpdateScrollBars();
    void ResetCurrent();
    void MoveCurrent(int col, int row, bool extend);
    void ScrollInView(int col, int row);
    void ClampState();
    void InvalidateCell(int col, int row);
    void StartAutoDrag(QMouseEvent* event);

    int colCount_ = 5;
    int rowCount_ = 5;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int gridLineWidth_ = 1;
    bool defaultDrawing_ = true;
    int options_ = DefaultGridOptions;
    int scrollBars_ = ssBoth;
    int borderStyle_ = bsSingle;
    int dragMode_ = dmManual;

    int col_ = 1;
    int row_ = 1;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    int leftCol_ = 1;
    int topRow_ = 1;
    bool selecting_ = false;
    bool updatingScrollBars_ = false;

    std::map<std::pair<int, int>, QString> cells_;
    TCanvas canvas_;
    TDrawCellEvent onDrawCell_;
};
