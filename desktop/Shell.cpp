// SPDX-License-Identifier: GPL-3.0-or-later
// Shell.cpp: asking the system shell to open a web address.
#include "desktop/Shell.h"

#include "desktop/MessageBox.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#ifdef Q_OS_WIN
#include "platform/win/WinCalls.h"
#endif

namespace {
ShellOpenHook& Hook() {
    static ShellOpenHook hook;
    return hook;
}
} // namespace

void SetShellOpenHook(ShellOpenHook hook) {
    Hook() = std::move(hook);
}

bool ShellOpen(QWidget* owner, const QString& url) {
    if (Hook())
        return Hook()(owner, url);
#ifdef Q_OS_WIN
    // The window handle is the HWND; the address goes as UTF-16, whatever the code page.
    void* ownerWindow = owner ? reinterpret_cast<void*>(owner->window()->winId()) : nullptr;
    return ShellOpenAddress(ownerWindow, url.toStdWString());
#else
    Q_UNUSED(owner);
    return QDesktopServices::openUrl(QUrl(url));
#endif
}

QString UnopenedPageText(const QString& url) {
    return QStringLiteral("The web page could not be opened: no program on this computer took "
                          "its address. To visit it, copy the address into a web browser:\n\n") +
           url;
}

void OpenPage(QWidget* owner, const QString& url) {
    if (!ShellOpen(owner, url))
        ShowSelectableMessage(owner, UnopenedPageText(url));
}
