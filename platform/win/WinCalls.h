// SPDX-License-Identifier: GPL-3.0-or-later
// WinCalls.h: the few Windows calls the game makes itself, in plain C++ (no Qt), so that they
// build and are tested without the window.
#pragma once

#include <string>

// How whoever started the program asked for its first window to be shown.
enum class StartupShow { Normal, Maximized, Minimized, MinimizedWithoutActivating };

// The request in a start-up record: its STARTUPINFOW dwFlags and wShowWindow.
StartupShow StartupShowFrom(unsigned long flags, unsigned short showWindow);
// The request this process was started with (GetStartupInfoW).
StartupShow StartupShowRequested();

// Asks the shell to "open" address (UTF-16) with ownerWindow (an HWND, or null) as owner
// window. True when the shell started a handler; a failure shows nothing.
bool ShellOpenAddress(void* ownerWindow, const std::wstring& address);

// A program of the Windows subsystem starts with no console, so what it prints from a command
// line typed in cmd or PowerShell would go nowhere. Points standard output and standard error
// that lead nowhere at the console of the process that started this one, when it has one;
// a stream that already leads somewhere (a file, a pipe) is left as it is. True when a console
// was attached.
bool PrintToParentConsole();

// What became of a screen reader's notification.
enum class ReaderNotice {
    Raised,
    NoWindow,        // no UI Automation provider for the window given
    NotOnThisSystem, // UI Automation without notifications (before Windows 10 1709; wine)
    Failed
};

// Hands `text` (UTF-16) to screen readers as a UI Automation notification from `window` (an
// HWND): spoken after what the reader is saying, or at once when `assertive`.
ReaderNotice RaiseReaderNotification(void* window, const std::wstring& text, bool assertive);

// The user's wish for programs' colours: AppsUseLightTheme under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize, light where it is missing
// (Windows before 10 knows no dark mode).
bool AppsUseLightTheme();
// Whether a high contrast theme is on (SPI_GETHIGHCONTRAST).
bool HighContrastOn();
// Whether a window message (an MSG) tells that a setting changed (WM_SETTINGCHANGE), as it
// does when the user switches light, dark or high contrast.
bool IsSettingChangeMessage(const void* message);
// Asks the desktop window manager for a dark or a light title bar on window (an HWND). False
// where it does not know the attribute (before Windows 10 1809).
bool AskDarkTitleBar(void* window, bool dark);
