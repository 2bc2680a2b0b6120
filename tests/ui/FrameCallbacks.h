// SPDX-License-Identifier: GPL-3.0-or-later
// FrameCallbacks.h: letting a Wayland window's frame callbacks arrive before it goes.
#pragma once

#include <QGuiApplication>
#include <QtTest>

// Qt 6.4's Wayland client can free a window's frame callback twice when the window is destroyed
// while the compositor's answer is on its way (fixed in later Qt), and libwayland then aborts.
// Before a suite destroys its window there, the answers already asked for come in.
inline void LetFrameCallbacksArrive() {
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        QTest::qWait(50);
}
