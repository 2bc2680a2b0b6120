// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom.h: the designed area drawn larger or smaller: design pixels to device pixels and back.
#pragma once

#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>

class QWidget;

// A zoom factor held as an exact fraction, so that every part of the window rounds a figure the
// same way: a design figure v is round(v x factor) device pixels, a half rounded up. A design
// pixel p covers the device pixels from ToDevice(p) up to ToDevice(p + 1); at factors below 1
// some design pixels cover none.
class TZoom {
  public:
    constexpr TZoom() = default;
    // `numerator` / `denominator`; both are taken as at least 1.
    TZoom(int64_t numerator, int64_t denominator);
    static TZoom FromPercent(int percent) { return TZoom(percent, 100); }

    bool IsActual() const { return num_ == den_; }
    double Factor() const { return double(num_) / double(den_); }
    // The factor in whole percent, a half rounded up.
    int Percent() const;

    // A design position or length in device pixels.
    int ToDevice(int design) const;
    QPoint ToDevice(const QPoint& design) const;
    QSize ToDevice(const QSize& design) const;
    // A control's place: its corner and its size each zoomed, so that a control keeps its size
    // wherever it moves.
    QRect Place(const QRect& design) const;
    // The device pixels that the design pixels of `design` cover: its edges zoomed.
    QRect Span(const QRect& design) const;
    // A font's pixel size: times the factor, rounded down, so that text never grows wider than
    // the box that was designed around it.
    int FontPixels(int design) const;
    // The design pixel that covers a device pixel.
    int ToDesign(int device) const;
    QPoint ToDesign(const QPoint& device) const;

    friend bool operator==(const TZoom& a, const TZoom& b) {
        return a.num_ * b.den_ == b.num_ * a.den_;
    }
    friend bool operator!=(const TZoom& a, const TZoom& b) { return !(a == b); }
    friend bool operator<(const TZoom& a, const TZoom& b) {
        return a.num_ * b.den_ < b.num_ * a.den_;
    }

  private:
    int64_t num_ = 1;
    int64_t den_ = 1;
};

Q_DECLARE_METATYPE(TZoom)

// The steps of Zoom In and Zoom Out, in percent.
inline constexpr std::array<int, 13> ZoomSteps = {50,  67,  75,  80,  90,  100, 110,
                                                  125, 150, 175, 200, 250, 300};
// Whether `percent` is one of the steps.
bool IsZoomStep(int percent);
// The step after `zoom` in `direction` (+1 larger, -1 smaller), from any zoom, steps or not;
// the end step itself at the ends.
TZoom NextZoomStep(const TZoom& zoom, int direction);
// The largest zoom at which `design` fits in `area`, at any factor: the designed area filling a
// maximised window.
TZoom FillingZoom(const QSize& design, const QSize& area);

// The zoom that the window of `widget` shows now; actual size outside a zoomed window.
TZoom ZoomOf(const QWidget* widget);
// Where a zoomed window keeps its zoom for its controls to read.
inline constexpr const char* ZoomProperty = "wendlowZoom";

// The designed place of a control: what its own Left, Top, Width and Height say, whatever the
// zoom. A control never placed through SetDesignGeometry is where it stands, at actual size.
QRect DesignGeometry(const QWidget* control);
// Keeps `design` as the control's place and puts it there at its window's zoom.
void SetDesignGeometry(QWidget* control, const QRect& design);
bool HasDesignGeometry(const QWidget* control);
