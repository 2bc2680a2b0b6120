// SPDX-License-Identifier: GPL-3.0-or-later
// TCanvas.h: a control's drawing surface, with pen, brush and font that persist between paints.
#pragma once

#include "platform/VclTypes.h"
#include "platform/Zoom.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;

struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    QColor Color = Qt::white;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// Draws only while its control paints: the control binds a painter for the length of its
// paint event. Outside that, drawing calls change nothing on the screen (the pen position
// still moves). Lines and fills are never antialiased, so every pixel is where it is asked.
// Every figure is in design pixels, the font's size too; the control's zoom, bound with the
// painter, draws them: a fill covers the zoomed span of its pixels, a line starts at its zoomed
// pixel and is as wide as the zoomed pen, and text is written in the font at the zoomed size.
class TCanvas {
  public:
    TCanvas();

    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    QFont Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), both end points included; the pen moves there.
    void LineTo(int x, int y);
    // Fills Left..Right-1 x Top..Bottom-1 with the brush; a clear brush fills nothing.
    void FillRect(const TRect& rect);
    // The glyphs' top-left at (x, y). With a solid brush the text's character cell (advance
    // width x font height) is filled first. The pen position moves to the end of the text.
    void TextOut(int x, int y, const QString& text);

    QPoint PenPos() const { return penPos_; }
    void SetPenPos(const QPoint& pos) { penPos_ = pos; }
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // The control's side: bind the painter of the paint event, unbind before it ends.
    void Bind(QPainter* painter, const TZoom& zoom = {});
    void Unbind();
    bool IsBound() const { return painter_ != nullptr; }

  private:
    TPen pen_;
    TBrush brush_;
    QFont font_;
    QColor fontColor_ = Qt::black;
    QPoint penPos_;
    QPainter* painter_ = nullptr;
    TZoom zoom_;
};

// `design` at the zoomed size (TZoom::FontPixels), a point size by the factor.
QFont ZoomedFont(const QFont& design, const TZoom& zoom);
