// SPDX-License-Identifier: GPL-3.0-or-later
// WinPanelEdgeStyle.h: the application's style, with the sunken 2-pixel panel edge filled, not
// stroked.
#pragma once

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include "platform/Zoom.h"

// The base style strokes a sunken QFrame::WinPanel edge as four polylines, which the raster
// engine draws several times slower than it fills the same pixels. Where one pixel is one device
// pixel this style fills them as eight one-pixel rows and columns in the same colours; anything
// else (other frames, other device pixel ratios, scaled or antialiased painters) goes to the base.
// Set on the controls that carry the edge only. On a zoomed window the edge is a panel of the
// zoomed width, filled in the same four shades, the outer two taking the larger half.
class WinPanelEdgeStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // The edge's width as designed.
    static constexpr int DesignWidth = 2;

    // One instance for all controls, owned by the application; it uses the application style.
    static QStyle* Instance() {
        static QPointer<QStyle> instance;
        if (!instance && qApp) {
            instance = new WinPanelEdgeStyle(QApplication::style()->name());
            instance->setParent(qApp);
        }
        return instance;
    }

    // Gives `frame` this style unless it already has it.
    static void Use(QWidget* frame) {
        QStyle* style = Instance();
        if (style && frame->style() != style)
            frame->setStyle(style);
    }

    // The sunken edge on `frame` at `zoom`: at actual size the classic 2-pixel panel, otherwise
    // a panel as wide as the zoomed 2 pixels.
    static void UseSunkenEdge(QFrame* frame, const TZoom& zoom) {
        if (zoom.IsActual()) {
            frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            frame->setProperty(ZoomedEdge, QVariant());
        } else {
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(std::max(1, zoom.ToDevice(DesignWidth)));
            frame->setProperty(ZoomedEdge, true);
        }
        Use(frame);
    }
    // Whether `frame` carries the sunken edge, at any zoom.
    static bool HasSunkenEdge(const QFrame* frame) {
        return frame->frameShape() == QFrame::WinPanel || frame->property(ZoomedEdge).toBool();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ShapedFrame && Fills(option, painter)) {
            const QRect r = option->rect;
            const QPalette& pal = option->palette;
            FillShades(painter, r.x(), r.y(), r.width(), r.height(), pal.dark().color(),
                       pal.light().color(), pal.shadow().color(), pal.midlight().color());
            return;
        }
        if (element == CE_ShapedFrame && widget && widget->property(ZoomedEdge).toBool() &&
            FillsZoomed(option, painter)) {
            const QRect r = option->rect;
            const QPalette& pal = option->palette;
            const int width = qstyleoption_cast<const QStyleOptionFrame*>(option)->lineWidth;
            const int outer = (width + 1) / 2;
            FillRing(painter, r, outer, pal.dark().color(), pal.light().color());
            FillRing(painter, r.adjusted(outer, outer, -outer, -outer), width - outer,
                     pal.shadow().color(), pal.midlight().color());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

  private:
    static constexpr const char* ZoomedEdge = "wendlowZoomedEdge";

    static bool FillsZoomed(const QStyleOption* option, const QPainter* painter) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->frameShape != QFrame::Panel || !(frame->state & State_Sunken))
            return false;
        // Whole logical pixels are whole device pixels at every ratio of whole numbers, and
        // nearly so at others: the fills stay sharp.
        const QTransform& t = painter->transform();
        return t.type() <= QTransform::TxTranslate && !painter->testRenderHint(QPainter::Antialiasing);
    }

    // A ring `thickness` wide just inside `r`: top and left in `topLeft`, bottom and right in
    // `bottomRight`, the bottom-left and top-right corners to the bottom and right.
    static void FillRing(QPainter* p, const QRect& r, int thickness, const QColor& topLeft,
                         const QColor& bottomRight) {
        if (thickness <= 0 || r.width() < 2 * thickness || r.height() < 2 * thickness)
            return;
        const int x = r.x(), y = r.y(), w = r.width(), h = r.height(), t = thickness;
        p->fillRect(x, y, w - t, t, topLeft);
        p->fillRect(x, y + t, t, h - 2 * t, topLeft);
        p->fillRect(x, y + h - t, w, t, bottomRight);
        p->fillRect(x + w - t, y, t, h - t, bottomRight);
    }

    static bool Fills(const QStyleOption* option, const QPainter* painter) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->frameShape != QFrame::WinPanel || !(frame->state & State_Sunken))
            return false;
        const QTransform& t = painter->transform();
        return painter->device() && painter->device()->devicePixelRatioF() == 1.0 &&
               t.type() <= QTransform::TxTranslate && t.dx() == int(t.dx()) &&
               t.dy() == int(t.dy()) && !painter->testRenderHint(QPainter::Antialiasing);
    }

    // The pixels the base style's polylines cover: outer top and left c1, outer bottom and right
    // c2, inner top and left c3, inner bottom and right c4.
    static void FillShades(QPainter* p, int x, int y, int w, int h, const QColor& c1,
                           const QColor& c2, const QColor& c3, const QColor& c4) {
        if (w < 2 || h < 2)
            return;
        p->fillRect(x, y, 1, h - 1, c1);
        p->fillRect(x, y, w - 1, 1, c1);
        p->fillRect(x, y + h - 1, w, 1, c2);
        p->fillRect(x + w - 1, y, 1, h, c2);
        if (w > 4 && h > 4) {
            p->fillRect(x + 1, y + 1, 1, h - 3, c3);
            p->fillRect(x + 1, y + 1, w - 3, 1, c3);
            p->fillRect(x + 1, y + h - 2, w - 2, 1, c4);
            p->fillRect(x + w - 2, y + 1, 1, h - 2, c4);
        }
    }
};
