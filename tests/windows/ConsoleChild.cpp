// SPDX-License-Identifier: GPL-3.0-or-later
// ConsoleChild.cpp: a program of the Windows subsystem, as the game is, that prints one line to
// each of its standard streams after PrintToParentConsole.
#include "platform/win/WinCalls.h"

#include <cstdio>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    PrintToParentConsole();
    std::fputs("printed to standard output\n", stdout);
    std::fputs("printed to standard error\n", stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    return 0;
}
