// TCanvas.cpp: the drawing surface over the painter of the control's paint event.
#include "platform/TCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas() = default;

void TCanvas::Bind(QPainter* painter) {
    painter_ = painter;
    if (painter_) {
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
}

void TCanvas::Unbind() {
    painter_ = nullptr;
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(x, y);
    penPos_ = to;
    if (!painter_) {
        return;
    }
    const int width = std::max(1, pen_.Width);
    if (from.y() == to.y() || from.x() == to.x()) {
        // Straight lines are filled as rectangles: exact pixels whatever the raster engine
        // does with line ends. A thick pen grows around the line as a pen centred on it does.
        const int grow = (width - 1) / 2;
        const int left = std::min(from.x(), to.x()) - grow;
        const int top = std::min(from.y(), to.y()) - grow;
        const QRect span(left, top, std::abs(to.x() - from.x()) + width,
                         std::abs(to.y() - from.y()) + width);
        painter_->fillRect(span, pen_.Color);
        return;
    }
    QPen pen(pen_.Color, width == 1 ? 0 : width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawLine(from, to);
    if (width == 1) {
        // The raster engine may leave out the last point of a cosmetic line.
        painter_->drawPoint(from);
        painter_->drawPoint(to);
    }
}

void TCanvas::FillRect(const TRect& rect) {
    if (!painter_ || brush_.Style == TBrushStyle::bsClear || rect.Right <= rect.Left ||
        rect.Bottom <= rect.Top) {
        return;
    }
    painter_->fillRect(rect.ToQRect(), brush_.Color);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_) {
        penPos_ = QPoint(x + TextWidth(text), y);
        return;
    }
    painter_->setFont(font_);
    const QFontMetrics metrics(painter_->font(), painter_->device());
    const int advance = metrics.horizontalAdvance(text);
    if (brush_.Style == TBrushStyle::bsSolid) {
        painter_->fillRect(QRect(x, y, advance, metrics.height()), brush_.Color);
    }
    painter_->setPen(fontColor_);
    painter_->drawText(QPoint(x, y + metrics.ascent()), text);
    penPos_ = QPoint(x + advance, y);
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(font_).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(font_).height();
}
