// SPDX-License-Identifier: GPL-3.0-or-later
// SettingChange.cpp: switches the user's programs to the dark (0) or the light (1) theme as
// Windows' Settings do: AppsUseLightTheme written, then WM_SETTINGCHANGE sent to every window
// with "ImmersiveColorSet". Exits 0 once every window has had the message.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "0") != 0 && std::strcmp(argv[1], "1") != 0))
        return 2;
    const DWORD light = argv[1][0] == '1' ? 1 : 0;
    if (RegSetKeyValueW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                        L"AppsUseLightTheme", REG_DWORD, &light, sizeof(light)) != ERROR_SUCCESS)
        return 1;
    DWORD_PTR result = 0;
    const LRESULT sent = SendMessageTimeoutW(
        HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
        SMTO_ABORTIFHUNG, 5000, &result);
    return sent ? 0 : 1;
}
