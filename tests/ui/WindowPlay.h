// WindowPlay.h: moves made on the game window as the player makes them, with the mouse.
#pragma once

#include "ui/U_Wendlow.h"

#include <QTest>

// The middle of the first cell of `space`, in the window's client area.
inline QPoint SpaceCentre(const TForm1& form, int space) {
    const Cell first = FirstCellOfSpace(space);
    return form.Board->geometry().topLeft() + QPoint(51 * first.Col + 25, 51 * first.Row + 25);
}

// Drags `block` from where it lies and releases it over `space`.
inline void DropBlockOn(TForm1& form, int block, int space) {
    const QPoint to = SpaceCentre(form, space);
    QTest::mousePress(form.Client(), Qt::LeftButton, {}, form.Blocks[block]->geometry().center());
    QTest::mouseMove(form.Client(), to);
    QTest::mouseRelease(form.Client(), Qt::LeftButton, {}, to);
}

// Every block not on its correct space dropped there.
inline void SolveByDrops(TForm1& form) {
    for (int j = 0; j < BlockCount; ++j)
        if (form.Blocks[j]->PlacedSpace != form.Blocks[j]->CorrectSpace)
            DropBlockOn(form, j, form.Blocks[j]->CorrectSpace);
}
