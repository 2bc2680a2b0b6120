// SPDX-License-Identifier: GPL-3.0-or-later
// MessageBox.h: the simple modal message box and the application title that labels it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Shows `text` in a modal box titled with the application title and waits until the player
// closes it with OK, Enter or Escape. The box belongs to `owner`'s window, which the window
// system then keeps it above, whichever window is active when it opens.
void ShowMessage(QWidget* owner, const QString& text);
// The same box, its text selectable with the mouse and the keyboard, to copy from it.
void ShowSelectableMessage(QWidget* owner, const QString& text);

// The same box with Retry (the default) and Quit (Escape): true when the player chose Retry.
// With a hook set, the hook has the text and the answer is Quit.
bool AskToRetry(QWidget* owner, const QString& text);

// The last part of a path, after its last separator (either one).
QString FileNameOfPath(const QString& path);

// The title a program file's name gives: the folder dropped (either separator), everything from
// the first full stop on dropped, every character after the first in lower case.
QString ApplicationTitleFromPath(const QString& path);

// The application title lives in the application name; the display name stays unset so that
// the window system does not append it to window captions.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// While a hook is set, ShowMessage hands the box's title and text to it instead of showing a
// box. Passing an empty function restores the real box.
using MessageBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetMessageBoxHook(MessageBoxHook hook);
