// SPDX-License-Identifier: GPL-3.0-or-later
// TStringGrid.cpp: cells, owner drawing, focus and the drag of the string grid.
#include "platform/TStringGrid.h"

#include "platform/WinPanelEdgeStyle.h"
#include "platform/Zoom.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Painting state of the canvas is bound for exactly the length of one paint event.
class CanvasBinding {
  public:
    CanvasBinding(TCanvas& canvas, QPainter& painter, const TZoom& zoom) : canvas_(canvas) {
        canvas_.Bind(&painter, zoom);
    }
    ~CanvasBinding() { canvas_.Unbind(); }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

  private:
    TCanvas& canvas_;
};

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    // Tab reaches the grid; mouse presses focus it only where the press handler says so.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetBorderStyle(bsSingle);
    resize(sizeHint());
}

TStringGrid::~TStringGrid() = default;

QSize TStringGrid::sizeHint() const {
    return QSize(320, 120);
}

// ---- Settings ----

void TStringGrid::SetColCount(int value) {
    colCount_ = std::max(1, value);
    for (auto it = cells_.begin(); it != cells_.end();)
        it = it->first.first >= colCount_ ? cells_.erase(it) : std::next(it);
    Invalidate();
}

void TStringGrid::SetRowCount(int value) {
    rowCount_ = std::max(1, value);
    for (auto it = cells_.begin(); it != cells_.end();)
        it = it->first.second >= rowCount_ ? cells_.erase(it) : std::next(it);
    Invalidate();
}

void TStringGrid::SetDefaultColWidth(int value) {
    defaultColWidth_ = std::max(0, value);
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(0, value);
    Invalidate();
}

void TStringGrid::SetBorderStyle(TBorderStyle value) {
    borderStyle_ = value == bsNone ? bsNone : bsSingle;
    UseEdge();
    Invalidate();
}

void TStringGrid::UseEdge() {
    // The classic sunken edge: two pixels, dark over light at the top left, light at the
    // bottom right, in the palette's shades.
    if (borderStyle_ == bsSingle)
        WinPanelEdgeStyle::UseSunkenEdge(this, ZoomOf(this));
    else
        setFrameStyle(QFrame::NoFrame);
}

void TStringGrid::ApplyZoom() {
    UseEdge();
    setGeometry(ZoomOf(this).Place(DesignGeometry(this)));
    Invalidate();
}

void TStringGrid::SetDragMode(TDragMode value) {
    dragMode_ = value == dmAutomatic ? dmAutomatic : dmManual;
}

int TStringGrid::Left() const {
    return DesignGeometry(this).x();
}
int TStringGrid::Top() const {
    return DesignGeometry(this).y();
}
int TStringGrid::Width() const {
    return DesignGeometry(this).width();
}
int TStringGrid::Height() const {
    return DesignGeometry(this).height();
}

void TStringGrid::SetDesignRect(const QRect& design) {
    SetDesignGeometry(this, design);
}

void TStringGrid::SetLeft(int value) {
    QRect r = DesignGeometry(this);
    r.moveLeft(value);
    SetDesignRect(r);
}
void TStringGrid::SetTop(int value) {
    QRect r = DesignGeometry(this);
    r.moveTop(value);
    SetDesignRect(r);
}
void TStringGrid::SetWidth(int value) {
    QRect r = DesignGeometry(this);
    r.setWidth(std::max(0, value));
    SetDesignRect(r);
}
void TStringGrid::SetHeight(int value) {
    QRect r = DesignGeometry(this);
    r.setHeight(std::max(0, value));
    SetDesignRect(r);
}

// ---- Cells ----

QString TStringGrid::Cells(int col, int row) const {
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? QString() : it->second;
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    if (text.isEmpty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = text;
    InvalidateCell(col, row);
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    SetCells(col, row, QString::fromStdString(text));
}

void TStringGrid::Invalidate() {
    viewport()->update();
}

void TStringGrid::InvalidateCell(int col, int row) {
    const TRect r = CellRect(col, row);
    if (r.Right > r.Left && r.Bottom > r.Top)
        viewport()->update(ZoomOf(this).Span(r.ToQRect()));
}

// ---- Geometry ----

// The client area inside the border, as designed; computed, so that it also holds before the
// first show.
QSize TStringGrid::ClientSize() const {
    const int frame = borderStyle_ == bsSingle ? WinPanelEdgeStyle::DesignWidth : 0;
    return QSize(std::max(0, Width() - 2 * frame), std::max(0, Height() - 2 * frame));
}

TGridGeometry TStringGrid::Geometry() const {
    const QSize client = ClientSize();
    return TGridGeometry({colCount_, defaultColWidth_, client.width()},
                         {rowCount_, defaultRowHeight_, client.height()});
}

TGridCoord TStringGrid::MouseToCell(int x, int y) const {
    return Geometry().CellAt(x, y);
}

TRect TStringGrid::CellRect(int col, int row) const {
    return Geometry().CellRect(col, row);
}

// ---- Painting ----

void TStringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const TZoom zoom = ZoomOf(this);
    CanvasBinding binding(canvas_, painter, zoom);
    const TGridGeometry geometry = Geometry();
    const QRegion region = event->region();
    // The design pixels that the device pixels to paint lie in.
    const QRect device = region.boundingRect();
    const QRect bounds(zoom.ToDesign(device.topLeft()), zoom.ToDesign(device.bottomRight()));
    const TGridAxis& cols = geometry.Cols();
    const TGridAxis& rows = geometry.Rows();
    for (int r = rows.FirstMeeting(bounds.top()); r < rows.EndMeeting(bounds.bottom() + 1); ++r) {
        for (int c = cols.FirstMeeting(bounds.left()); c < cols.EndMeeting(bounds.right() + 1);
             ++c) {
            const TRect rect = geometry.CellRect(c, r);
            if (region.intersects(zoom.Span(rect.ToQRect())))
                emit OnDrawCell(this, c, r, rect, TGridDrawState());
        }
    }
}

// ---- Mouse and keys ----

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        if (dragMode_ == dmAutomatic) {
            // The press serves the drag alone: no focus.
            TDragObject::Begin(this, viewport(),
                               viewport()->mapTo(this, event->position().toPoint()));
            return;
        }
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        setFocus(Qt::MouseFocusReason);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

// Moves and releases stay with the grid, as its presses do.
void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // The keys that move a grid's current cell stop here and show nothing; the rest go on to
    // the window.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        return;
    default:
        event->ignore();
    }
}

// ---- Drag target ----

QWidget* TStringGrid::DragClient() {
    return viewport();
}

bool TStringGrid::DragOver(QWidget* Source, const QPoint& pos, TDragState State) {
    bool accept = isSignalConnected(QMetaMethod::fromSignal(&TStringGrid::OnDragOver));
    emit OnDragOver(this, Source, pos.x(), pos.y(), State, accept);
    return accept;
}

void TStringGrid::DragDrop(QWidget* Source, const QPoint& pos) {
    emit OnDragDrop(this, Source, pos.x(), pos.y());
}
