// SPDX-License-Identifier: GPL-3.0-or-later
// TCanvas.cpp: the drawing surface over the painter of the control's paint event.
#include "platform/TCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas() = default;

void TCanvas::Bind(QPainter* painter, const TZoom& zoom) {
    painter_ = painter;
    zoom_ = zoom;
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
    const int designWidth = std::max(1, pen_.Width);
    const int width = std::max(1, zoom_.ToDevice(designWidth));
    if (from.y() == to.y() || from.x() == to.x()) {
        // Straight lines are filled as rectangles: exact pixels whatever the raster engine
        // does with line ends. A thick pen grows around the line as a pen centred on it does.
        const int grow = (designWidth - 1) / 2;
        const int left = zoom_.ToDevice(std::min(from.x(), to.x()) - grow);
        const int top = zoom_.ToDevice(std::min(from.y(), to.y()) - grow);
        const int right = zoom_.ToDevice(std::max(from.x(), to.x()) - grow) + width;
        const int bottom = zoom_.ToDevice(std::max(from.y(), to.y()) - grow) + width;
        painter_->fillRect(QRect(left, top, right - left, bottom - top), pen_.Color);
        return;
    }
    QPen pen(pen_.Color, width == 1 ? 0 : width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawLine(zoom_.ToDevice(from), zoom_.ToDevice(to));
    if (width == 1) {
        // The raster engine may leave out the last point of a cosmetic line.
        painter_->drawPoint(zoom_.ToDevice(from));
        painter_->drawPoint(zoom_.ToDevice(to));
    }
}

void TCanvas::FillRect(const TRect& rect) {
    if (!painter_ || brush_.Style == TBrushStyle::bsClear || rect.Right <= rect.Left ||
        rect.Bottom <= rect.Top) {
        return;
    }
    painter_->fillRect(zoom_.Span(rect.ToQRect()), brush_.Color);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (!painter_) {
        penPos_ = QPoint(x + TextWidth(text), y);
        return;
    }
    painter_->setFont(zoom_.IsActual() ? font_ : ZoomedFont(font_, zoom_));
    const QFontMetrics metrics(painter_->font(), painter_->device());
    const int advance = metrics.horizontalAdvance(text);
    const QPoint at = zoom_.ToDevice(QPoint(x, y));
    if (brush_.Style == TBrushStyle::bsSolid) {
        painter_->fillRect(QRect(at.x(), at.y(), advance, metrics.height()), brush_.Color);
    }
    painter_->setPen(fontColor_);
    painter_->drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
    penPos_ = QPoint(x + (zoom_.IsActual() ? advance : TextWidth(text)), y);
}

QFont ZoomedFont(const QFont& design, const TZoom& zoom) {
    if (zoom.IsActual())
        return design;
    QFont font = design;
    if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, zoom.FontPixels(design.pixelSize())));
    else if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * zoom.Factor());
    return font;
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(font_).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(font_).height();
}
