// DesktopIdentity.h: what ties the program's windows to its installed desktop entry: the entry's
// id and the icon at every size that desktops ask for.
#pragma once

#include <QIcon>
#include <QString>

// The desktop entry's file name less ".desktop"; on Wayland the windows' application id.
QString DesktopEntryId();

// The icon compiled into the program, ":/Wendlow16.png" to ":/Wendlow256.png"; null in a
// program built without them.
QIcon ApplicationIcon();

// Both for the whole application, once its object exists and before its first window.
void UseDesktopIdentity();
