// WinPanelEdgeStyle.h: the application's style, with the sunken 2-pixel panel edge filled, not
// stroked.
#pragma once

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>

// The base style strokes a sunken QFrame::WinPanel edge as four polylines, which the raster
// engine draws several times slower than it fills the same pixels. Where one pixel is one device
// pixel this style fills them as eight one-pixel rows and columns in the same colours; anything
// else (other frames, other device pixel ratios, scaled or antialiased painters) goes to the base.
// Set on the controls that carry the edge only.
class WinPanelEdgeStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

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

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ShapedFrame && Fills(option, painter)) {
            const QRect r = option->rect;
            const QPalette& pal = option->palette;
            FillShades(painter, r.x(), r.y(), r.width(), r.height(), pal.dark().color(),
                       pal.light().color(), pal.shadow().color(), pal.midlight().color());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

  private:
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
