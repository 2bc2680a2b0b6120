// SPDX-License-Identifier: GPL-3.0-or-later
// DayMarks.h: the marks of a day's result as the archive and the results picture draw them, by
// shape, so that they read without colour; and drawing on whole device pixels.
#pragma once

#include "puzzle/GameRecord.h"

#include <QRectF>
#include <QString>

class QColor;
class QPainter;
class QPalette;

// Draws `mark` centred in `box`: a filled disc (solved without hints), a ring (solved with
// hints), a short bar (begun or finished by hints, not solved), nothing (not played).
void PaintDayMark(QPainter& painter, const QRectF& box, DayMark mark, const QColor& color);
// A day's square of the row of days: an edge of one pixel in the palette's Mid, the face in its
// Base; empty, it is a day not played.
void PaintDaySquare(QPainter& painter, const QRectF& square, const QPalette& colors);
// Where a calendar cell of `cell` carries its mark: under the day's number, which is `line`
// pixels high, centred, and at least a third of the cell's height so that it reads at a glance.
QRectF CalendarMarkBox(const QRect& cell, int line);
// The shape's name, for those who cannot see it: "filled circle", "ring", "bar", "no mark".
QString DayMarkShape(DayMark mark);

// `rect` moved to the nearest whole pixels of the painter's device, so that its edges are crisp
// at any device pixel ratio.
QRectF SnapToDevicePixels(const QPainter& painter, const QRectF& rect);
// Fills `rect`, so snapped, with no blend at its edges whatever the painter's hints.
void FillOnDevicePixels(QPainter& painter, const QRectF& rect, const QColor& color);
