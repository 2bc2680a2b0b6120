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
enum TDragMode { dmManual, dmAutomatic };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBorderStyle { bsNone, bsSingle };

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// Grid options are plain int flags so that a .ui form can set them as a number;
// 0 means no options at all.
enum TGridOption {
    goFixedVertLine = 0x1,      // lines between fixed columns
    goFixedHorzLine = 0x2,      // lines between fixed rows
    goVertLine = 0x4,           // lines between the other columns
    goHorzLine = 0x8,           // lines between the other rows
    goRangeSelect = 0x10,       // Shift or dragging the mouse selects a block of cells
    goDrawFocusSelected = 0x20, // the focused cell is drawn as selected too
    goRowSelect = 0x40,         // whole rows are selected
};
using TGridOptions = int;
constexpr TGridOptions DefaultGridOptions =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TGridCoord)
Q_DECLARE_METATYPE(TDragState)
Q_DECLARE_METATYPE(TDragMode)
Q_DECLARE_METATYPE(TScrollStyle)
Q_DECLARE_METATYPE(TBorderStyle)
Q_DECLARE_METATYPE(TGridDrawState)
// TGridOptions is int, which Qt knows already.
