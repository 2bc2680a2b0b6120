// Shell.h: asking the system shell to open a web address.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Opens `url` with the system's handler (on Windows the shell's "open" verb, with the window of
// `owner` as owner window). True when a handler took it; the game ignores the result, so a
// failed open stays silent.
bool ShellOpen(QWidget* owner, const QString& url);

// While a hook is set, ShellOpen hands the request to it instead of the shell and returns its
// result. Passing an empty function restores the shell.
using ShellOpenHook = std::function<bool(QWidget* owner, const QString& url)>;
void SetShellOpenHook(ShellOpenHook hook);
