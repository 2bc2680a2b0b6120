// SPDX-License-Identifier: GPL-3.0-or-later
// WindowActions.h: the game window's actions and history, found by their object names as the
// player's menus and keys reach them.
#pragma once

#include <QAction>
#include <QUndoStack>
#include <QWidget>
#include <QtGlobal>

inline QAction* ActionOf(const QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!action)
        qFatal("the window has no action %s", name);
    return action;
}

inline QUndoStack* HistoryOf(const QWidget& window) {
    auto* history = window.findChild<QUndoStack*>(QStringLiteral("History"));
    if (!history)
        qFatal("the window has no history");
    return history;
}
