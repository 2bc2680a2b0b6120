// SPDX-License-Identifier: GPL-3.0-or-later
// WindowPlay.h: the game window opened as the player opens it, and moves made on it as the
// player makes them, with the mouse.
#pragma once

#include "ui/U_Wendlow.h"

#include <QTest>

// Shows `window` and waits until it is on screen and active; false (with a warning) when not.
[[nodiscard]] inline bool ShowActive(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qWarning("the window was never exposed");
        return false;
    }
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        qWarning("the window never became active");
        return false;
    }
    return true;
}

// The middle of the first cell of `space` of the puzzle in play, in the window's client area.
inline QPoint SpaceCentre(const TForm1& form, int space) {
    const Cell first = FirstCellOfSpace(form.Session().CurrentPuzzle().Template, space);
    return form.Board->geometry().topLeft() + QPoint(51 * first.Col + 25, 51 * first.Row + 25);
}

// Presses `block` where it lies, moves to `to` and releases there, `to` in the client area.
inline void DragBlockTo(TForm1& form, const TBlock* block, QPoint to) {
    QTest::mousePress(form.Client(), Qt::LeftButton, {}, block->geometry().center());
    QTest::mouseMove(form.Client(), to);
    QTest::mouseRelease(form.Client(), Qt::LeftButton, {}, to);
}

// Drags `block` from where it lies and releases it over `space`.
inline void DropBlockOn(TForm1& form, int block, int space) {
    DragBlockTo(form, form.Blocks[block], SpaceCentre(form, space));
}

// Every block not on its correct space dropped there.
inline void SolveByDrops(TForm1& form) {
    for (int j = 0; j < BlockCount; ++j)
        if (form.Blocks[j]->PlacedSpace() != form.Blocks[j]->CorrectSpace)
            DropBlockOn(form, j, form.Blocks[j]->CorrectSpace);
}
