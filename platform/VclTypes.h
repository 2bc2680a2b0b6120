// SPDX-License-Identifier: GPL-3.0-or-later
// VclTypes.h: the small value types shared by the grid, its drawing surface and the drag machinery.
#pragma once

#include <QFlags>
#include <QMetaType>
#include <QRect>

// Right and Bottom lie one past the last pixel.
struct TRect {
    int Left;
    int Top;
    int Right;
    int Bottom;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    friend bool operator==(const TRect& a, const TRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
};

// X is the column, Y the row.
struct TGridCoord {
    int X;
    int Y;
    friend bool operator==(TGridCoord a, TGridCoord b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(TGridCoord a, TGridCoord b) { return !(a == b); }
};

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TGridCoord)
Q_DECLARE_METATYPE(TDragState)
Q_DECLARE_METATYPE(TGridDrawState)
