// SPDX-License-Identifier: GPL-3.0-or-later
// DayMarks.cpp: the four marks and the snap to device pixels.
#include "ui/DayMarks.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

// Draws the shape that stands for a day's result, works out where it sits in a calendar cell, and
// names it in words. The circles are painted antialiased, while the bar goes through
// FillOnDevicePixels and so through SnapToDevicePixels. PaintDayMark and DayMarkShape each pair
// marks with shapes, and the two pairings must agree.
void PaintDayMark(QPainter& painter, const QRectF& box, DayMark mark, const QColor& color) {
    // The shorter side decides: a box of 20 by 10 gives a centred square of 10.
    const qreal size = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(size / 2, size / 2), QSizeF(size, size));
    // A size of 10 gives a stroke of 2; below 5 it stays at 1.
    const qreal stroke = std::max<qreal>(1.0, size / 5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
    case DayMark::SolvedWithoutHints:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(square);
        break;
    case DayMark::SolvedWithHints:
        painter.setPen(QPen(color, stroke));
        painter.setBrush(Qt::NoBrush);
        // A pen paints half its width to either side of the path, so the path moves in by that
        // half to keep the ring inside the square.
        painter.drawEllipse(square.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        break;
    case DayMark::Unsolved:
        FillOnDevicePixels(
            painter,
            QRectF(square.left(), square.center().y() - stroke / 2, square.width(), stroke),
            color);
        break;
    case DayMark::NotPlayed:
        break;
    }
    painter.restore();
}

void PaintDaySquare(QPainter& painter, const QRectF& square, const QPalette& colors) {
    // Filled rather than stroked, so that the edge stays whole.
    const QRectF outer = SnapToDevicePixels(painter, square);
    FillOnDevicePixels(painter, outer, colors.color(QPalette::Mid));
    FillOnDevicePixels(painter, outer.adjusted(1, 1, -1, -1), colors.color(QPalette::Base));
}

QRectF CalendarMarkBox(const QRect& cell, int line) {
    const qreal size = std::max({5.0, line * 0.55, std::ceil(cell.height() / 3.0)});
    const qreal numberBottom = cell.top() + cell.height() / 2.0 + line / 2.0;
    const qreal bottom = cell.top() + cell.height();
    // Midway between the number and the cell's foot, and never past the foot.
    const qreal top = std::min((numberBottom + bottom) / 2.0 - size / 2, bottom - 1 - size);
    return QRectF(cell.left() + cell.width() / 2.0 - size / 2, top, size, size);
}

QString DayMarkShape(DayMark mark) {
    switch (mark) {
    case DayMark::SolvedWithoutHints:
        return QStringLiteral("filled circle");
    case DayMark::SolvedWithHints:
        return QStringLiteral("ring");
    case DayMark::Unsolved:
        return QStringLiteral("bar");
    case DayMark::NotPlayed:
        break;
    }
    return QStringLiteral("no mark");
}

QRectF SnapToDevicePixels(const QPainter& painter, const QRectF& rect) {
    // The device transform carries the device pixel ratio as well as the painter's own.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    // Edges are rounded one by one: at a ratio of 1.5, a left edge at 3 is 4.5 on the device and
    // snaps to 5.
    const QRectF snapped(QPointF(std::round(device.left()), std::round(device.top())),
                         QPointF(std::round(device.right()), std::round(device.bottom())));
    return toDevice.inverted().mapRect(snapped);
}

void FillOnDevicePixels(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    // Aliased, so that the float error of mapping back from device pixels blends nothing in.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(SnapToDevicePixels(painter, rect), color);
    painter.restore();
}
