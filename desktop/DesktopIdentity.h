// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopIdentity.h: what ties the program's windows to its installed desktop entry: the entry's
// id and the icon at every size that desktops ask for.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The desktop entry's file name less ".desktop"; on Wayland the windows' application id.
QString DesktopEntryId();

// The icon compiled into the program, ":/Wendlow16.png" to ":/Wendlow256.png"; null in a
// program built without them.
QIcon ApplicationIcon();

// The entry's id for the whole application, once its object exists and before its first window.
void UseDesktopIdentity();

// Gives the application its icon once `window`, shown, has put its first frame on the screen.
// Reading the eight sizes and handing them to the window system (on X11 some 360 kB of pixels)
// would otherwise hold that frame back by some 5 ms.
void UseApplicationIconAfterFirstFrame(QWidget* window);
