// SPDX-License-Identifier: GPL-3.0-or-later
// TCanvas.cpp: the drawing surface over the painter of the control's paint event.
#include "platform/TCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

namespace {

// From this size on the raster engine keeps no glyphs and writes text by filling each glyph's
// outline, which it loads from the font at every paint (Qt's QT_MAX_CACHED_GLYPH_SIZE): at the
// largest zooms that was most of a repaint.
constexpr int LargestCachedGlyphPixels = 64;

// The outlines of a text at its place, made once as the painter makes them and filled at every
// paint: the same path filled the same way gives the very pixels writing the text gives.
class TextOutlines {
  public:
    const QPainterPath& At(const QFont& font, QPoint baseline, const QString& text) {
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(font.key())
                                .arg(baseline.x())
                                .arg(baseline.y())
                                .arg(text);
        const auto found = paths_.constFind(key);
        if (found != paths_.constEnd())
            return *found;
        if (paths_.size() >= MostPaths)
            paths_.clear(); // a zoom's letters at most; another zoom makes its own
        QPainterPath& path = paths_[key];
        path.setFillRule(Qt::WindingFill);
        path.addText(QPointF(baseline), font, text);
        return path;
    }

  private:
    static constexpr int MostPaths = 64;
    QHash<QString, QPainterPath> paths_;
};

// Whether `painter` writes `font` as filled outlines, as QPaintEngineEx does past the glyph
// cache; then the fill below is the same drawing.
bool WritesOutlines(const QPainter& painter, const QFont& font) {
    return font.pixelSize() >= LargestCachedGlyphPixels && painter.device() &&
           painter.device()->devicePixelRatio() == 1 &&
           painter.deviceTransform().type() <= QTransform::TxTranslate &&
           painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

void FillOutlines(QPainter& painter, const QPainterPath& path, const QColor& color) {
    // Text is antialiased when asked for as text, as the engine does for its outlines.
    const bool smoothed = painter.testRenderHint(QPainter::TextAntialiasing) &&
                          !painter.testRenderHint(QPainter::Antialiasing) &&
                          !(painter.font().styleStrategy() & QFont::NoAntialias);
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, color);
    if (smoothed)
        painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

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
    const QPoint baseline(at.x(), at.y() + metrics.ascent());
    if (WritesOutlines(*painter_, painter_->font())) {
        static TextOutlines outlines;
        FillOutlines(*painter_, outlines.At(painter_->font(), baseline, text), fontColor_);
    } else {
        painter_->setPen(fontColor_);
        painter_->drawText(baseline, text);
    }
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
