// Shell.cpp: asking the system shell to open a web address.
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
// The shell's header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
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

void ShellOpen(QWidget* owner, const QString& url) {
    if (Hook()) {
        Hook()(owner, url);
        return;
    }
#ifdef Q_OS_WIN
    HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    ShellExecuteA(ownerWindow, "open", url.toLocal8Bit().constData(), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(url));
#endif
}
