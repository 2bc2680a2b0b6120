// TStringGrid.cpp: layout, painting, selection, scrolling and drag start of the string grid.
#include "platform/TStringGrid.h"

#include "platform/DragDrop.h"
#include "platform/WinPanelEdgeStyle.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {

// Painting state of the canvas is bound for exactly the length of one paint event.
class CanvasBinding {
  public:
    CanvasBinding(TCanvas& canvas, QPainter& painter) : canvas_(canvas) { canvas_.Bind(&painter); }
    ~CanvasBinding() { canvas_.Unbind(); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

  private:
    TCanvas& canvas_;
};

// Along one axis, columns or rows; lineAfter(i) is the width of the line after cell i.
//
// Smallest first scrollable index that still shows the last cell whole.
template <class LineAfter>
int MaxFirstScrollable(int count, int fixed, int cellSize, int space, LineAfter lineAfter) {
    for (int i = 0; i < fixed; ++i) {
        space -= cellSize + lineAfter(i);
    }
    int first = count;
    int used = 0;
    while (first > fixed) {
        const int need = used + cellSize;
        if (need > space) {
            break;
        }
        used = need + lineAfter(first - 1);
        --first;
    }
    return std::clamp(first, fixed, count - 1);
}

// The cells that start within `limit`: the fixed ones, then the scrollable ones from `first`.
template <class Span, class LineAfter>
std::vector<Span> SpansInView(int count, int fixed, int first, int cellSize, int limit,
                              LineAfter lineAfter) {
    std::vector<Span> spans;
    int start = 0;
    const auto add = [&](int i) {
        if (start >= limit) {
            return false;
        }
        spans.push_back({i, start, cellSize});
        start += cellSize + lineAfter(i);
        return true;
    };
    for (int i = 0; i < fixed && add(i); ++i) {
    }
    for (int i = first; i < count && add(i); ++i) {
    }
    return spans;
}

// The cell at `pos`, or -1; a cell owns the line after it.
template <class Span, class LineAfter>
int IndexAt(const std::vector<Span>& spans, int pos, LineAfter lineAfter) {
    for (const Span& s : spans) {
        if (pos >= s.Start && pos < s.Start + s.Size + lineAfter(s.Index)) {
            return s.Index;
        }
    }
    return -1;
}

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    // Tab reaches the grid; mouse presses focus it only where the press handler says so.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    SetBorderStyle(bsSingle);
    resize(sizeHint());
    Relayout();
}

TStringGrid::~TStringGrid() {
    if (DragSource() == this) {
        CancelDrag();
    }
}

QSize TStringGrid::sizeHint() const {
    return QSize(320, 120);
}

// ---- Settings ----

void TStringGrid::SetColCount(int value) {
    value = std::max(1, value);
    if (value == colCount_) {
        return;
    }
    colCount_ = value;
    if (fixedCols_ >= colCount_) {
        fixedCols_ = colCount_ - 1;
        ResetCurrent();
    }
    for (auto it = cells_.begin(); it != cells_.end();) {
        it = it->first.first >= colCount_ ? cells_.erase(it) : std::next(it);
    }
    Relayout();
}

void TStringGrid::SetRowCount(int value) {
    value = std::max(1, value);
    if (value == rowCount_) {
        return;
    }
    rowCount_ = value;
    if (fixedRows_ >= rowCount_) {
        fixedRows_ = rowCount_ - 1;
        ResetCurrent();
    }
    for (auto it = cells_.begin(); it != cells_.end();) {
        it = it->first.second >= rowCount_ ? cells_.erase(it) : std::next(it);
    }
    Relayout();
}

void TStringGrid::SetDefaultColWidth(int value) {
    defaultColWidth_ = std::max(0, value);
    Relayout();
}

void TStringGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(0, value);
    Relayout();
}

void TStringGrid::SetFixedCols(int value) {
    if (value < 0 || value >= colCount_ || value == fixedCols_) {
        return;
    }
    fixedCols_ = value;
    ResetCurrent();
    Relayout();
}

void TStringGrid::SetFixedRows(int value) {
    if (value < 0 || value >= rowCount_ || value == fixedRows_) {
        return;
    }
    fixedRows_ = value;
    ResetCurrent();
    Relayout();
}

void TStringGrid::SetGridLineWidth(int value) {
    gridLineWidth_ = std::max(0, value);
    Relayout();
}

void TStringGrid::SetDefaultDrawing(bool value) {
    defaultDrawing_ = value;
    Invalidate();
}

void TStringGrid::SetOptions(int value) {
    options_ = value;
    Relayout();
}

void TStringGrid::SetScrollBars(int value) {
    scrollBars_ = std::clamp(value, int(ssNone), int(ssBoth));
    Relayout();
}

void TStringGrid::SetBorderStyle(int value) {
    borderStyle_ = value == bsNone ? bsNone : bsSingle;
    // The classic sunken edge: two pixels, dark over light at the top left, light at the
    // bottom right, in the palette's shades.
    setFrameStyle(borderStyle_ == bsSingle ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
    if (borderStyle_ == bsSingle)
        WinPanelEdgeStyle::Use(this);
    Relayout();
}

void TStringGrid::SetDragMode(int value) {
    dragMode_ = value == dmAutomatic ? dmAutomatic : dmManual;
}

void TStringGrid::SetLeft(int value) {
    move(value, y());
}
void TStringGrid::SetTop(int value) {
    move(x(), value);
}
void TStringGrid::SetWidth(int value) {
    resize(std::max(0, value), height());
}
void TStringGrid::SetHeight(int value) {
    resize(width(), std::max(0, value));
}

// ---- Cells ----

QString TStringGrid::Cells(int col, int row) const {
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? QString() : it->second;
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
        return;
    }
    if (text.isEmpty()) {
        cells_.erase({col, row});
    } else {
        cells_[{col, row}] = text;
    }
    InvalidateCell(col, row);
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    SetCells(col, row, QString::fromStdString(text));
}

void TStringGrid::SetOnDrawCell(TDrawCellEvent handler) {
    onDrawCell_ = std::move(handler);
    Invalidate();
}

void TStringGrid::Invalidate() {
    viewport()->update();
}

void TStringGrid::InvalidateCell(int col, int row) {
    const TRect r = CellRect(col, row);
    if (r.Right > r.Left && r.Bottom > r.Top) {
        viewport()->update(r.ToQRect());
    }
}

// ---- Layout ----

// A line follows a cell only where the options draw lines there; without them cells touch.
int TStringGrid::ColLineWidth(int col) const {
    const int option = col < fixedCols_ ? goFixedVertLine : goVertLine;
    return (options_ & option) ? gridLineWidth_ : 0;
}

int TStringGrid::RowLineWidth(int row) const {
    const int option = row < fixedRows_ ? goFixedHorzLine : goHorzLine;
    return (options_ & option) ? gridLineWidth_ : 0;
}

int TStringGrid::MaxLeftCol(int clientWidth) const {
    return MaxFirstScrollable(colCount_, fixedCols_, defaultColWidth_, clientWidth,
                              [this](int c) { return ColLineWidth(c); });
}

int TStringGrid::MaxTopRow(int clientHeight) const {
    return MaxFirstScrollable(rowCount_, fixedRows_, defaultRowHeight_, clientHeight,
                              [this](int r) { return RowLineWidth(r); });
}

// The client area as the scroll area lays it out: inside the border, less the scroll bars
// that the cells need. Worked out from the outer size so that it holds before the first show.
QSize TStringGrid::ClientSizeFor(bool* horizontalBar, bool* verticalBar) const {
    const int frame = frameWidth();
    const int areaWidth = std::max(0, width() - 2 * frame);
    const int areaHeight = std::max(0, height() - 2 * frame);
    const bool horizontalAllowed = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool verticalAllowed = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool h = false;
    bool v = false;
    // One bar can make the other necessary; two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        h = horizontalAllowed && MaxLeftCol(areaWidth - (v ? barWidth : 0)) > fixedCols_;
        v = verticalAllowed && MaxTopRow(areaHeight - (h ? barHeight : 0)) > fixedRows_;
    }
    if (horizontalBar) {
        *horizontalBar = h;
    }
    if (verticalBar) {
        *verticalBar = v;
    }
    return QSize(std::max(0, areaWidth - (v ? barWidth : 0)),
                 std::max(0, areaHeight - (h ? barHeight : 0)));
}

QSize TStringGrid::ClientSize() const {
    return ClientSizeFor(nullptr, nullptr);
}

TStringGrid::Layout TStringGrid::CurrentLayout() const {
    Layout layout;
    layout.Client = ClientSize();
    layout.Cols =
        SpansInView<Span>(colCount_, fixedCols_, leftCol_, defaultColWidth_, layout.Client.width(),
                          [this](int c) { return ColLineWidth(c); });
    layout.Rows =
        SpansInView<Span>(rowCount_, fixedRows_, topRow_, defaultRowHeight_, layout.Client.height(),
                          [this](int r) { return RowLineWidth(r); });
    return layout;
}

TGridCoord TStringGrid::MouseToCell(int x, int y) const {
    const Layout layout = CurrentLayout();
    if (x < 0 || y < 0 || x >= layout.Client.width() || y >= layout.Client.height()) {
        return {-1, -1};
    }
    const int col = IndexAt(layout.Cols, x, [this](int c) { return ColLineWidth(c); });
    const int row = IndexAt(layout.Rows, y, [this](int r) { return RowLineWidth(r); });
    if (col < 0 || row < 0) {
        return {-1, -1};
    }
    return {col, row};
}

TRect TStringGrid::CellRect(int col, int row) const {
    const Layout layout = CurrentLayout();
    const auto colIt = std::find_if(layout.Cols.begin(), layout.Cols.end(),
                                    [col](const Span& s) { return s.Index == col; });
    const auto rowIt = std::find_if(layout.Rows.begin(), layout.Rows.end(),
                                    [row](const Span& s) { return s.Index == row; });
    if (colIt == layout.Cols.end() || rowIt == layout.Rows.end()) {
        return {0, 0, 0, 0};
    }
    return {colIt->Start, rowIt->Start, colIt->Start + colIt->Size, rowIt->Start + rowIt->Size};
}

// ---- Scrolling ----

void TStringGrid::Relayout() {
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::UpdateScrollBars() {
    if (updatingScrollBars_) {
        return;
    }
    updatingScrollBars_ = true;
    bool h = false;
    bool v = false;
    const QSize client = ClientSizeFor(&h, &v);
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ClampState();
    const int maxLeft = MaxLeftCol(client.width());
    const int maxTop = MaxTopRow(client.height());
    const int colStep = std::max(1, defaultColWidth_ + ColLineWidth(fixedCols_));
    const int rowStep = std::max(1, defaultRowHeight_ + RowLineWidth(fixedRows_));
    horizontalScrollBar()->setRange(0, maxLeft - fixedCols_);
    horizontalScrollBar()->setPageStep(std::max(1, client.width() / colStep - fixedCols_));
    horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
    verticalScrollBar()->setRange(0, maxTop - fixedRows_);
    verticalScrollBar()->setPageStep(std::max(1, client.height() / rowStep - fixedRows_));
    verticalScrollBar()->setValue(topRow_ - fixedRows_);
    updatingScrollBars_ = false;
}

void TStringGrid::scrollContentsBy(int, int) {
    // The scroll bars count scrollable columns and rows, not pixels.
    if (updatingScrollBars_) {
        return;
    }
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    viewport()->update();
}

void TStringGrid::SetLeftCol(int value) {
    const int clamped = std::clamp(value, fixedCols_, MaxLeftCol(ClientSize().width()));
    if (clamped != leftCol_) {
        leftCol_ = clamped;
        Relayout();
    }
}

void TStringGrid::SetTopRow(int value) {
    const int clamped = std::clamp(value, fixedRows_, MaxTopRow(ClientSize().height()));
    if (clamped != topRow_) {
        topRow_ = clamped;
        Relayout();
    }
}

void TStringGrid::resizeEvent(QResizeEvent*) {
    Relayout();
}

void TStringGrid::ClampState() {
    const QSize client = ClientSize();
    col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
    row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
    anchorCol_ = std::clamp(anchorCol_, fixedCols_, colCount_ - 1);
    anchorRow_ = std::clamp(anchorRow_, fixedRows_, rowCount_ - 1);
    leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol(client.width()));
    topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow(client.height()));
}

// ---- Current cell and selection ----

void TStringGrid::ResetCurrent() {
    col_ = anchorCol_ = leftCol_ = fixedCols_;
    row_ = anchorRow_ = topRow_ = fixedRows_;
}

void TStringGrid::SetCol(int value) {
    MoveCurrent(value, row_, false);
}
void TStringGrid::SetRow(int value) {
    MoveCurrent(col_, value, false);
}

void TStringGrid::MoveCurrent(int col, int row, bool extend) {
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    const bool anchorMoves = !extend && (anchorCol_ != col || anchorRow_ != row);
    if (col == col_ && row == row_ && !anchorMoves) {
        return;
    }
    col_ = col;
    row_ = row;
    if (!extend) {
        anchorCol_ = col;
        anchorRow_ = row;
    }
    ScrollInView(col, row);
    Invalidate();
}

void TStringGrid::ScrollInView(int col, int row) {
    const QSize client = ClientSize();
    auto fullyVisible = [this, client](bool isCol, int index) {
        const Layout layout = CurrentLayout();
        const auto& spans = isCol ? layout.Cols : layout.Rows;
        const int limit = isCol ? client.width() : client.height();
        for (const Span& s : spans) {
            if (s.Index == index) {
                return s.Start + s.Size <= limit;
            }
        }
        return false;
    };
    leftCol_ = std::min(leftCol_, col);
    while (leftCol_ < col && !fullyVisible(true, col)) {
        ++leftCol_;
    }
    topRow_ = std::min(topRow_, row);
    while (topRow_ < row && !fullyVisible(false, row)) {
        ++topRow_;
    }
    UpdateScrollBars();
}

TGridDrawState TStringGrid::StateOf(int col, int row) const {
    TGridDrawState state;
    if (col < fixedCols_ || row < fixedRows_) {
        state |= gdFixed;
        return state;
    }
    const bool rowInRange = row >= std::min(anchorRow_, row_) && row <= std::max(anchorRow_, row_);
    const bool colInRange = col >= std::min(anchorCol_, col_) && col <= std::max(anchorCol_, col_);
    const bool inSelection = rowInRange && ((options_ & goRowSelect) || colInRange);
    const bool focused = hasFocus() && col == col_ && row == row_;
    if (focused) {
        state |= gdFocused;
    }
    if (inSelection && (!focused || (options_ & (goDrawFocusSelected | goRowSelect)))) {
        state |= gdSelected;
    }
    return state;
}

// ---- Painting ----

void TStringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    CanvasBinding binding(canvas_, painter);
    const Layout layout = CurrentLayout();
    const QRegion region = event->region();
    DrawGridLines(painter, layout);
    for (const Span& r : layout.Rows) {
        for (const Span& c : layout.Cols) {
            const TRect rect{c.Start, r.Start, c.Start + c.Size, r.Start + r.Size};
            if (!region.intersects(rect.ToQRect())) {
                continue;
            }
            const TGridDrawState state = StateOf(c.Index, r.Index);
            if (defaultDrawing_) {
                DrawCell(c.Index, r.Index, rect, state);
            }
            if (onDrawCell_) {
                onDrawCell_(this, c.Index, r.Index, rect, state);
            }
            if (defaultDrawing_ && (state & gdFocused) && !(options_ & goRowSelect)) {
                DrawFocus(painter, rect);
            }
        }
    }
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    const QPalette& pal = palette();
    QColor back = pal.color(QPalette::Base);
    QColor fore = pal.color(QPalette::Text);
    if (state & gdFixed) {
        back = pal.color(QPalette::Button);
        fore = pal.color(QPalette::ButtonText);
    } else if (state & gdSelected) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
    }
    // The grid's own drawing writes in the control's font; the surface keeps it afterwards,
    // so a handler that runs next sees the same settings.
    canvas_.SetFont(font());
    canvas_.SetFontColor(fore);
    canvas_.Brush().Color = back;
    canvas_.Brush().Style = bsSolid;
    canvas_.TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
    if (state & gdFixed) {
        // A raised edge, light above and left, dark below and right.
        const TPen pen = canvas_.Pen();
        canvas_.Pen().Width = 1;
        canvas_.Pen().Color = pal.color(QPalette::Light);
        canvas_.MoveTo(rect.Left, rect.Bottom - 1);
        canvas_.LineTo(rect.Left, rect.Top);
        canvas_.LineTo(rect.Right - 1, rect.Top);
        canvas_.Pen().Color = pal.color(QPalette::Dark);
        canvas_.MoveTo(rect.Right - 1, rect.Top + 1);
        canvas_.LineTo(rect.Right - 1, rect.Bottom - 1);
        canvas_.LineTo(rect.Left + 1, rect.Bottom - 1);
        canvas_.Pen() = pen;
    }
}

void TStringGrid::DrawFocus(QPainter& painter, const TRect& rect) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect.ToQRect();
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TStringGrid::DrawGridLines(QPainter& painter, const Layout& layout) {
    if (gridLineWidth_ <= 0 || layout.Cols.empty() || layout.Rows.empty()) {
        return;
    }
    const Span& lastCol = layout.Cols.back();
    const Span& lastRow = layout.Rows.back();
    const int right = lastCol.Start + lastCol.Size + ColLineWidth(lastCol.Index);
    const int bottom = lastRow.Start + lastRow.Size + RowLineWidth(lastRow.Index);
    const QColor fixedColor = palette().color(QPalette::Dark);
    const QColor color = palette().color(QPalette::Mid);
    for (const Span& c : layout.Cols) {
        const int line = ColLineWidth(c.Index);
        if (line > 0) {
            painter.fillRect(QRect(c.Start + c.Size, 0, line, bottom),
                             c.Index < fixedCols_ ? fixedColor : color);
        }
    }
    for (const Span& r : layout.Rows) {
        const int line = RowLineWidth(r.Index);
        if (line > 0) {
            painter.fillRect(QRect(0, r.Start + r.Size, right, line),
                             r.Index < fixedRows_ ? fixedColor : color);
        }
    }
}

// ---- Mouse and keys ----

void TStringGrid::StartAutoDrag(QMouseEvent* event) {
    BeginDrag(this, viewport()->mapTo(this, event->position().toPoint()));
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        if (dragMode_ == dmAutomatic) {
            // The press serves the drag alone: no focus, no selection.
            StartAutoDrag(event);
            return;
        }
        setFocus(Qt::MouseFocusReason);
        const TGridCoord cell =
            MouseToCell(event->position().toPoint().x(), event->position().toPoint().y());
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
            const bool extend =
                (options_ & goRangeSelect) && (event->modifiers() & Qt::ShiftModifier);
            MoveCurrent(cell.X, cell.Y, extend);
            selecting_ = (options_ & goRangeSelect) != 0;
        }
        return;
    }
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    if (event->button() == Qt::LeftButton && dragMode_ == dmAutomatic && IsDragging()) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint p = event->position().toPoint();
    const TGridCoord cell = MouseToCell(p.x(), p.y());
    if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
        MoveCurrent(cell.X, cell.Y, true);
    }
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
    }
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    const bool extend = (options_ & goRangeSelect) && (event->modifiers() & Qt::ShiftModifier);
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QSize client = ClientSize();
    const int pageRows = std::max(1, client.height() / std::max(1, defaultRowHeight_) - fixedRows_);
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCurrent(col_ - 1, row_, extend);
        break;
    case Qt::Key_Right:
        MoveCurrent(col_ + 1, row_, extend);
        break;
    case Qt::Key_Up:
        MoveCurrent(col_, row_ - 1, extend);
        break;
    case Qt::Key_Down:
        MoveCurrent(col_, row_ + 1, extend);
        break;
    case Qt::Key_PageUp:
        MoveCurrent(col_, row_ - pageRows, extend);
        break;
    case Qt::Key_PageDown:
        MoveCurrent(col_, row_ + pageRows, extend);
        break;
    case Qt::Key_Home:
        MoveCurrent(fixedCols_, control ? fixedRows_ : row_, extend);
        break;
    case Qt::Key_End:
        MoveCurrent(colCount_ - 1, control ? rowCount_ - 1 : row_, extend);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    Invalidate();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    Invalidate();
}
