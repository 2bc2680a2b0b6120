// WinCalls.cpp: the start-up request and the shell's "open", straight on the Windows API.
#include "platform/win/WinCalls.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// The shell's header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

StartupShow StartupShowFrom(unsigned long flags, unsigned short showWindow) {
    if (!(flags & STARTF_USESHOWWINDOW))
        return StartupShow::Normal;
    switch (showWindow) {
    case SW_SHOWMAXIMIZED:
        return StartupShow::Maximized;
    case SW_SHOWMINIMIZED:
        return StartupShow::Minimized;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
        return StartupShow::MinimizedWithoutActivating;
    default:
        return StartupShow::Normal;
    }
}

StartupShow StartupShowRequested() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return StartupShowFrom(startup.dwFlags, startup.wShowWindow);
}

bool ShellOpenAddress(void* ownerWindow, const std::wstring& address) {
    // ShellExecuteW shows no message of its own when no handler opens the address.
    const HINSTANCE result = ShellExecuteW(static_cast<HWND>(ownerWindow), L"open", address.c_str(),
                                           nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the rest are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
