// SPDX-License-Identifier: GPL-3.0-or-later
// WinCalls.cpp: the start-up request, the shell's "open" and the parent's console, straight on
// the Windows API.
#include "platform/win/WinCalls.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// The shell's header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <fcntl.h>
#include <io.h>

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

namespace {

// A handle that a write would reach: given by the parent, open, and of a known kind. A GUI
// program may be handed handle values that are not open in it at all.
bool LeadsSomewhere(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points the C runtime's `stream`, descriptor `fd`, at the console.
void OntoConsole(FILE* stream, int fd) {
    if (std::freopen("CONOUT$", "w", stream))
        return;
    // A runtime that cannot reopen a stream which started without a descriptor (wine's
    // msvcrt): the descriptor is made on the console and handed to the stream.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
    if (opened < 0) {
        CloseHandle(console);
        return;
    }
    const bool moved = _dup2(opened, fd) == 0;
    _close(opened);
#ifndef _UCRT
    // msvcrt's streams are open structures; the universal runtime reopens them above.
    if (moved)
        stream->_file = fd;
#else
    (void)moved;
#endif
}

} // namespace

bool PrintToParentConsole() {
    const bool output = LeadsSomewhere(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool error = LeadsSomewhere(GetStdHandle(STD_ERROR_HANDLE));
    if (output && error)
        return false;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    // The C runtime set its streams up at start, when there was no console to write to.
    if (!output)
        OntoConsole(stdout, 1);
    if (!error)
        OntoConsole(stderr, 2);
    return true;
}

namespace {

// UIAutomationCore's enums and calls as its documentation gives them, looked up when called:
// older systems have no notifications at all.
enum { NotificationKindActionCompleted = 2 };
enum { NotificationProcessingImportantAll = 0, NotificationProcessingAll = 2 };
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

template <typename Call> Call UiaCall(const char* name) {
    static const HMODULE core = LoadLibraryW(L"UIAutomationCore.dll");
    return core ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(core, name)))
                : nullptr;
}

} // namespace

ReaderNotice RaiseReaderNotification(void* window, const std::wstring& text, bool assertive) {
    const auto hostProvider = UiaCall<HostProviderFromHwnd>("UiaHostProviderFromHwnd");
    IUnknown* provider = nullptr;
    if (!hostProvider || !window || FAILED(hostProvider(static_cast<HWND>(window), &provider)) ||
        !provider)
        return ReaderNotice::NoWindow;
    const auto raise = UiaCall<RaiseNotification>("UiaRaiseNotificationEvent");
    ReaderNotice notice = ReaderNotice::NotOnThisSystem;
    if (raise) {
        BSTR display = SysAllocStringLen(text.data(), UINT(text.size()));
        BSTR activity = SysAllocString(L"Wendlow.Step");
        // Each in turn, as the steps were made; an assertive one before what is being said.
        const HRESULT result =
            raise(provider, NotificationKindActionCompleted,
                  assertive ? NotificationProcessingImportantAll : NotificationProcessingAll,
                  display, activity);
        SysFreeString(display);
        SysFreeString(activity);
        notice = SUCCEEDED(result) ? ReaderNotice::Raised : ReaderNotice::Failed;
    }
    provider->Release();
    return notice;
}

bool AppsUseLightTheme() {
    DWORD value = 1;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER,
                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return status != ERROR_SUCCESS || value != 0;
}

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
        return false;
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool IsSettingChangeMessage(const void* message) {
    const auto* msg = static_cast<const MSG*>(message);
    return msg && msg->message == WM_SETTINGCHANGE;
}

bool AskDarkTitleBar(void* window, bool dark) {
    // DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 20H1, 19 before it. Loaded at run
    // time so the program starts where dwmapi has no such attribute.
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm)
        return false;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    auto set = reinterpret_cast<SetAttribute>(GetProcAddress(dwm, "DwmSetWindowAttribute"));
    BOOL on = dark ? TRUE : FALSE;
    bool done = false;
    if (set)
        for (DWORD attribute : {20u, 19u})
            if (SUCCEEDED(set(static_cast<HWND>(window), attribute, &on, sizeof(on)))) {
                done = true;
                break;
            }
    FreeLibrary(dwm);
    return done;
}
