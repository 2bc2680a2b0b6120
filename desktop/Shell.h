// SPDX-License-Identifier: GPL-3.0-or-later
// Shell.h: asking the system shell to open a web address.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Opens `url` with the system's handler (on Windows the shell's "open" verb, with the window of
// `owner` as owner window). True when a handler took it.
bool ShellOpen(QWidget* owner, const QString& url);

// "The web page could not be opened..." with the address on a line of its own, to copy.
QString UnopenedPageText(const QString& url);
// ShellOpen, and when no handler took the address, a message box that says so and gives the
// address, selectable, so that the player can open it by hand.
void OpenPage(QWidget* owner, const QString& url);

// While a hook is set, ShellOpen hands the request to it instead of the shell and returns its
// result. Passing an empty function restores the shell.
using ShellOpenHook = std::function<bool(QWidget* owner, const QString& url)>;
void SetShellOpenHook(ShellOpenHook hook);
