// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom.cpp: the designed area drawn larger or smaller: design pixels to device pixels and back.
#include "platform/Zoom.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

// Converts between design and device pixels in integer arithmetic, and keeps each control's design
// rectangle in a dynamic property. ZoomOf reads the factor from the widget's window;
// SetDesignGeometry records the rectangle and places the control at that factor. DesignGeometry
// reads the record back, so rounding in device pixels never builds up in the design figures.
const char* const DesignGeometryProperty = "wendlowDesignGeometry";

// Division that rounds towards minus infinity, for positions left of or above a control.
int64_t FloorDiv(int64_t a, int64_t b) {
    // The built-in division truncates towards zero: -7 / 2 gives -3 with a remainder, and the
    // differing signs then lower it to -4.
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

TZoom::TZoom(int64_t numerator, int64_t denominator)
    : num_(std::max<int64_t>(1, numerator)), den_(std::max<int64_t>(1, denominator)) {}

int TZoom::Percent() const {
    return int(FloorDiv(200 * num_ + den_, 2 * den_));
}

int TZoom::ToDevice(int design) const {
    if (IsActual())
        return design;
    // Adds a half before flooring, with both sides doubled to stay whole. At 150/100, 3 becomes
    // 1000 / 200 = 5 and -3 becomes -800 / 200 = -4.
    return int(FloorDiv(2 * int64_t(design) * num_ + den_, 2 * den_));
}

QPoint TZoom::ToDevice(const QPoint& design) const {
    return {ToDevice(design.x()), ToDevice(design.y())};
}

QSize TZoom::ToDevice(const QSize& design) const {
    return {ToDevice(design.width()), ToDevice(design.height())};
}

QRect TZoom::Place(const QRect& design) const {
    return {ToDevice(design.topLeft()), ToDevice(design.size())};
}

// Size comes from the zoomed edges, so adjoining rectangles still adjoin: at 150%, one-pixel
// columns at 0 and 1 cover 0-1 and 2, where Place would make both two wide.
QRect TZoom::Span(const QRect& design) const {
    const int left = ToDevice(design.x());
    const int top = ToDevice(design.y());
    return QRect(left, top, ToDevice(design.x() + design.width()) - left,
                 ToDevice(design.y() + design.height()) - top);
}

int TZoom::FontPixels(int design) const {
    return int(FloorDiv(int64_t(design) * num_, den_));
}

int TZoom::ToDesign(int device) const {
    // The - 1 below turns the strict bound into one that floor division can meet: at 150/100,
    // device pixel 2 gives 499 / 300 = 1.
    if (IsActual())
        return device;
    // The last design pixel p with ToDevice(p) <= device: 2 p num + den < 2 den (device + 1).
    return int(FloorDiv(2 * den_ * int64_t(device) + den_ - 1, 2 * num_));
}

QPoint TZoom::ToDesign(const QPoint& device) const {
    return {ToDesign(device.x()), ToDesign(device.y())};
}

bool IsZoomStep(int percent) {
    return std::find(ZoomSteps.begin(), ZoomSteps.end(), percent) != ZoomSteps.end();
}

TZoom NextZoomStep(const TZoom& zoom, int direction) {
    if (direction > 0) {
        // The strict comparison skips a step equal to the current zoom: 100 goes to 110, and so
        // does 105.
        for (int step : ZoomSteps)
            if (zoom < TZoom::FromPercent(step))
                return TZoom::FromPercent(step);
        return TZoom::FromPercent(ZoomSteps.back());
    }
    for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it)
        if (TZoom::FromPercent(*it) < zoom)
            return TZoom::FromPercent(*it);
    return TZoom::FromPercent(ZoomSteps.front());
}

TZoom FillingZoom(const QSize& design, const QSize& area) {
    if (design.isEmpty() || area.isEmpty())
        return {};
    // The narrower of the two ratios; the other side then rounds to no more than it has.
    if (int64_t(area.width()) * design.height() <= int64_t(area.height()) * design.width())
        return TZoom(area.width(), design.width());
    return TZoom(area.height(), design.height());
}

TZoom ZoomOf(const QWidget* widget) {
    if (!widget)
        return {};
    const QVariant zoom = widget->window()->property(ZoomProperty);
    return zoom.canConvert<TZoom>() ? zoom.value<TZoom>() : TZoom();
}

QRect DesignGeometry(const QWidget* control) {
    const QVariant design = control->property(DesignGeometryProperty);
    return design.isValid() ? design.toRect() : control->geometry();
}

bool HasDesignGeometry(const QWidget* control) {
    return control->property(DesignGeometryProperty).isValid();
}

void SetDesignGeometry(QWidget* control, const QRect& design) {
    // Stored before the move, so that a resize handler run by setGeometry already reads the new
    // design rectangle.
    control->setProperty(DesignGeometryProperty, design);
    control->setGeometry(ZoomOf(control).Place(design));
}
