// SPDX-License-Identifier: GPL-3.0-or-later
// WinCallsTest.cpp: the Windows unit on Windows (here: wine): the start-up request a child
// process really receives, the shell's "open" reaching the registered handler with the exact
// address, a failed open that shows nothing, a windowed child's printing reaching its parent's
// console or pipe, the resources linked into this very .exe (or into
// the game's), and the font the window's "Arial" turns into.
//   WENDLOW_OPEN_RECORD   the file the recording opener writes each address it gets to
//   WENDLOW_ICON_FILE     packaging/icons/Wendlow.ico
//   WENDLOW_RESOURCE_EXE  the program whose resources are read back (default: this one)
//   WENDLOW_GAME_EXE      the game, whose printing is followed to the console (default: the
//                         windowed child beside this program)
#include "platform/win/WinCalls.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const ReportStartupArg = "--report-startup";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return path;
}

std::wstring Wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    out.resize(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(),
                                   int(out.size())));
    return out;
}

std::wstring ResourcePath() {
    const std::string other = Env("WENDLOW_RESOURCE_EXE");
    return other.empty() ? OwnPath() : Wide(other);
}

const char* Name(StartupShow show) {
    switch (show) {
    case StartupShow::Normal:
        return "Normal";
    case StartupShow::Maximized:
        return "Maximized";
    case StartupShow::Minimized:
        return "Minimized";
    case StartupShow::MinimizedWithoutActivating:
        return "MinimizedWithoutActivating";
    }
    return "?";
}

struct StartupCase {
    const char* What;
    DWORD Flags;
    WORD ShowWindow;
    StartupShow Expected;
};

const StartupCase StartupCases[] = {
    {"no show flag", 0, SW_SHOWMAXIMIZED, StartupShow::Normal},
    {"normal", STARTF_USESHOWWINDOW, SW_SHOWNORMAL, StartupShow::Normal},
    {"default", STARTF_USESHOWWINDOW, SW_SHOWDEFAULT, StartupShow::Normal},
    {"maximised", STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, StartupShow::Maximized},
    {"minimised", STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, StartupShow::Minimized},
    {"minimised, not activated", STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE,
     StartupShow::MinimizedWithoutActivating},
    {"minimize", STARTF_USESHOWWINDOW, SW_MINIMIZE, StartupShow::MinimizedWithoutActivating},
};

TEST(StartupShow, FromTheRecord) {
    for (const StartupCase& c : StartupCases)
        EXPECT_EQ(Name(StartupShowFrom(c.Flags, c.ShowWindow)), std::string(Name(c.Expected)))
            << c.What;
}

// A child of this program started with the record, reporting what it reads as its exit code.
TEST(StartupShow, WhatAChildIsStartedWith) {
    for (const StartupCase& c : StartupCases) {
        std::wstring command = L"\"" + OwnPath() + L"\" --report-startup";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = c.Flags;
        startup.wShowWindow = c.ShowWindow;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process))
            << c.What << ": CreateProcessW failed, error " << GetLastError();
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << c.What;
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(Name(StartupShow(code)), std::string(Name(c.Expected))) << c.What;
    }
}

// ---- The shell's "open" ----

// ---- The parent's console ----

std::wstring Sibling(const wchar_t* name) {
    const std::wstring own = OwnPath();
    return own.substr(0, own.find_last_of(L"\\/") + 1) + name;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text)
        out += c < 128 ? char(c) : '?';
    return out;
}

// Every row of this process's console, as the screen shows it.
std::string ConsoleText() {
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    if (screen == INVALID_HANDLE_VALUE)
        return "<no console>";
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    std::wstring text(size_t(info.dwSize.X) * size_t(info.dwSize.Y), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text.data(), DWORD(text.size()), COORD{0, 0}, &read);
    CloseHandle(screen);
    return Narrow(text.substr(0, read));
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

// A program that prints, and what it prints to each stream (null: nothing).
struct Printer {
    const char* What;
    std::wstring Command;
    const char* Output;
    const char* Error;
};

// The windowed child beside this program, or, with WENDLOW_GAME_EXE, the game's own printing.
std::vector<Printer> Printers() {
    const std::string game = Env("WENDLOW_GAME_EXE");
    if (game.empty())
        return {{"the windowed child", Quoted(Sibling(L"console_child.exe")),
                 "printed to standard output", "printed to standard error"}};
    const std::wstring exe = Quoted(Wide(game));
    return {
        {"--version", exe + L" --version", "Wendlow 1.0.0.0", nullptr},
        {"--count-puzzles", exe + L" --count-puzzles", "738171", nullptr},
        {"--help", exe + L" --help", "Usage: ", nullptr},
        {"a mistaken command line", exe + L" --no-such-option", nullptr, "Usage: "},
    };
}

struct ConsoleCase {
    const char* What;
    bool ParentConsole;
    bool OutputPiped;
    bool ErrorPiped;
};

// Whether this process can have a console that it reads back: wine's needs a display.
bool ConsolesCanBeRead() {
    FreeConsole();
    if (!AllocConsole())
        return false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    const bool readable = screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info);
    if (screen != INVALID_HANDLE_VALUE)
        CloseHandle(screen);
    FreeConsole();
    return readable;
}

// A windowed program started as a shell starts it: with this process's console, if it has
// one, and with the streams that are piped handed over, the others not. Each text reaches the
// pipe if its stream is piped, else the console, else nowhere.
TEST(ParentConsole, WhereAWindowedProgramPrints) {
    const ConsoleCase cases[] = {
        {"typed in a console", true, false, false},
        {"both streams piped, in a console", true, true, true},
        {"output piped, errors to the console", true, true, false},
        {"errors piped, output to the console", true, false, true},
        {"both streams piped, no console", false, true, true},
        {"no console and nothing piped", false, false, false},
    };
    const bool consoles = ConsolesCanBeRead();
    for (const Printer& printer : Printers()) {
        for (const ConsoleCase& c : cases) {
            if (c.ParentConsole && !consoles)
                continue;
            const std::string what = std::string(printer.What) + ", " + c.What;
            FreeConsole();
            if (c.ParentConsole) {
                ASSERT_TRUE(AllocConsole()) << what << ": AllocConsole, error " << GetLastError();
            }
            SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
            HANDLE readEnd = nullptr;
            HANDLE writeEnd = nullptr;
            ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 16)) << what;
            SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
            STARTUPINFOW startup{};
            startup.cb = sizeof(startup);
            const bool piped = c.OutputPiped || c.ErrorPiped;
            if (piped) {
                startup.dwFlags = STARTF_USESTDHANDLES;
                startup.hStdOutput = c.OutputPiped ? writeEnd : nullptr;
                startup.hStdError = c.ErrorPiped ? writeEnd : nullptr;
            }
            std::wstring command = printer.Command;
            PROCESS_INFORMATION process{};
            // Windows gives a windowed program no console of its parent's; wine would hand it
            // the parent's, unless told as here.
            ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, piped,
                                       DETACHED_PROCESS, nullptr, nullptr, &startup, &process))
                << what << ": CreateProcessW failed, error " << GetLastError();
            CloseHandle(writeEnd);
            // Read while it runs: a long text would fill the pipe.
            std::string inPipe;
            char buffer[4096];
            DWORD got = 0;
            while (::ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
                inPipe.append(buffer, got);
            CloseHandle(readEnd);
            ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << what;
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            const std::string onScreen = c.ParentConsole ? ConsoleText() : std::string();

            const struct {
                const char* Text;
                bool Piped;
            } texts[] = {{printer.Output, c.OutputPiped}, {printer.Error, c.ErrorPiped}};
            for (const auto& text : texts) {
                if (!text.Text)
                    continue;
                EXPECT_EQ(inPipe.find(text.Text) != std::string::npos, text.Piped)
                    << what << ": \"" << text.Text << "\" in the pipe, which holds: " << inPipe;
                EXPECT_EQ(onScreen.find(text.Text) != std::string::npos,
                          !text.Piped && c.ParentConsole)
                    << what << ": \"" << text.Text << "\" on the console";
            }
        }
    }
    FreeConsole();
    if (!consoles)
        GTEST_SKIP() << "wine makes no console without a display: the cases in a console run "
                        "in windows.console";
}

// Every top-level window on the desktop that is shown.
std::vector<std::string> VisibleWindows() {
    std::vector<std::string> titles;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window)) {
                char title[256] = {};
                GetWindowTextA(window, title, sizeof(title));
                reinterpret_cast<std::vector<std::string>*>(list)->push_back(title);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&titles));
    return titles;
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// The recorder writes its arguments, one a line, once it has them all; the handler runs
// in a process of its own, so wait for the file.
std::string WaitForRecord(const std::string& record) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string text = ReadFile(record);
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "(nothing within 60 s)";
}

TEST(ShellOpen, ReachesTheHandlerWithTheExactAddress) {
    const std::string record = Env("WENDLOW_OPEN_RECORD");
    ASSERT_FALSE(record.empty()) << "WENDLOW_OPEN_RECORD is not set";
    const std::wstring addresses[] = {
        L"https://en.wikipedia.org/wiki/Crossword",
        L"https://example.org/a%20b/c?x=1&y=two#part",
        L"https://de.wikipedia.org/wiki/Kreuzwortr\u00e4tsel",
        L"https://ja.wikipedia.org/wiki/\u30af\u30ed\u30b9\u30ef\u30fc\u30c9",
    };
    for (const std::wstring& address : addresses) {
        const std::string expected = Utf8(address);
        DeleteFileA(record.c_str());
        EXPECT_TRUE(ShellOpenAddress(nullptr, address)) << expected;
        EXPECT_EQ(WaitForRecord(record), expected + "\n") << expected;
    }
    DeleteFileA(record.c_str());
}

TEST(ShellOpen, AFailedOpenShowsNothing) {
    const std::string record = Env("WENDLOW_OPEN_RECORD");
    ASSERT_FALSE(record.empty()) << "WENDLOW_OPEN_RECORD is not set";
    DeleteFileA(record.c_str());
    const std::vector<std::string> before = VisibleWindows();
    // On a thread of its own: a message box would block the call, and shows up here instead.
    bool opened = true;
    bool done = false;
    std::thread call([&] {
        opened = ShellOpenAddress(nullptr, L"wendlow-no-such-scheme:nothing");
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<std::string> seen = before;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        seen = VisibleWindows();
        if (seen != before)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool returned = done;
    if (returned) {
        call.join();
        seen = VisibleWindows();
    } else {
        call.detach();
    }
    ASSERT_TRUE(returned) << "the failed open did not return within 30 s";
    EXPECT_FALSE(opened) << "an unknown scheme counted as opened";
    EXPECT_EQ(seen, before) << "the failed open showed a window";
    EXPECT_TRUE(ReadFile(record).empty()) << "the recorder was started for an unknown scheme";
}

// ---- The resources linked into this .exe, read back from the file ----

struct Module {
    HMODULE Handle;
    explicit Module(const std::wstring& path)
        : Handle(LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Module() {
        if (Handle)
            FreeLibrary(Handle);
    }
};

std::string Resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceExW(module, type, name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    return std::string(data, SizeofResource(module, found));
}

#pragma pack(push, 2)
struct IconDirEntry {
    BYTE Width, Height, ColorCount, Reserved;
    WORD Planes, BitCount;
    DWORD BytesInRes;
    WORD Id;
};
#pragma pack(pop)

// A screen reader's notification from a real window: raised where the system has the call, and
// told apart where it has not (wine has UI Automation's host providers but no notifications).
TEST(ReaderNotice, FromARealWindow) {
    // A message-only window: no display is needed for it.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"WendlowNoticeTest";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Wendlow notice test", 0, 0, 0, 0,
                                  0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << "error " << GetLastError();
    HMODULE core = LoadLibraryW(L"UIAutomationCore.dll");
    const bool hasNotifications = core && GetProcAddress(core, "UiaRaiseNotificationEvent");
    for (const bool assertive : {false, true}) {
        const ReaderNotice notice =
            RaiseReaderNotification(window, L"Row 1 across: blank A D.", assertive);
        EXPECT_EQ(notice, hasNotifications ? ReaderNotice::Raised : ReaderNotice::NotOnThisSystem)
            << "assertive " << assertive;
    }
    EXPECT_EQ(RaiseReaderNotification(nullptr, L"nobody", false), ReaderNotice::NoWindow);
    DestroyWindow(window);
    if (core)
        FreeLibrary(core);
}

TEST(Resources, IconGroupInTheExe) {
    const Module exe(ResourcePath());
    ASSERT_TRUE(exe.Handle) << "cannot open the .exe as a data file";
    const std::string group = Resource(exe.Handle, L"MAINICON", MAKEINTRESOURCEW(14));
    ASSERT_EQ(group.size(), 6 + sizeof(IconDirEntry)) << "MAINICON is not a group of one icon";
    WORD header[3];
    std::memcpy(header, group.data(), sizeof(header));
    EXPECT_EQ(header[0], 0);
    EXPECT_EQ(header[1], 1) << "not an icon group";
    EXPECT_EQ(header[2], 1) << "images in MAINICON";
    IconDirEntry entry;
    std::memcpy(&entry, group.data() + 6, sizeof(entry));
    EXPECT_EQ(entry.Width, 32);
    EXPECT_EQ(entry.Height, 32);
    EXPECT_EQ(entry.ColorCount, 16);
    EXPECT_EQ(entry.BitCount, 4);

    // The image is the icon file's own bitmap, unchanged.
    const std::string image = Resource(exe.Handle, MAKEINTRESOURCEW(entry.Id), MAKEINTRESOURCEW(3));
    EXPECT_EQ(image.size(), entry.BytesInRes);
    const std::string ico = ReadFile(Env("WENDLOW_ICON_FILE"));
    ASSERT_GE(ico.size(), 22u) << "cannot read WENDLOW_ICON_FILE '" << Env("WENDLOW_ICON_FILE") << "'";
    DWORD size = 0, offset = 0;
    std::memcpy(&size, ico.data() + 14, 4);
    std::memcpy(&offset, ico.data() + 18, 4);
    EXPECT_EQ(image, ico.substr(offset, size)) << "the icon image differs from Wendlow.ico";
    // And Windows itself makes an icon of it.
    HICON icon = CreateIconFromResourceEx(
        reinterpret_cast<PBYTE>(const_cast<char*>(image.data())), DWORD(image.size()), TRUE,
        0x00030000, 32, 32, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr);
    if (icon)
        DestroyIcon(icon);
}

std::wstring VersionString(const std::vector<char>& info, const wchar_t* key) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + key;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value)
        return L"(missing)";
    return std::wstring(static_cast<const wchar_t*>(value)).c_str();
}

TEST(Resources, VersionRecordInTheExe) {
    const std::wstring path = ResourcePath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "the .exe has no version record";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u) << "file version 1.0";
    EXPECT_EQ(fixed->dwFileVersionLS, 0u) << "file version .0.0";
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    struct {
        WORD Language, CodePage;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation->Language, 0x0409);
    EXPECT_EQ(translation->CodePage, 1252);

    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"CompanyName", L"The Wendlow developers"},
        {L"FileDescription", L"Wendlow word-block puzzle"},
        {L"FileVersion", L"1.0.0.0"},
        {L"InternalName", L"Wendlow"},
        {L"OriginalFilename", L"Wendlow.exe"},
        {L"ProductName", L"Wendlow"},
        {L"ProductVersion", L"1.0.0.0"},
    };
    for (const auto& [key, expected] : strings)
        EXPECT_EQ(Utf8(VersionString(info, key)), Utf8(expected)) << Utf8(key);
}

// ---- The prefix's fonts ----

// The outline of one glyph of the face that the font mapper picks for `face`.
std::string GlyphOutline(const wchar_t* face, wchar_t glyph) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -48;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    GLYPHMETRICS metrics{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    std::string outline;
    const DWORD size = GetGlyphOutlineW(dc, glyph, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    if (size != GDI_ERROR && size > 0) {
        outline.resize(size);
        GetGlyphOutlineW(dc, glyph, GGO_NATIVE, &metrics, size, outline.data(), &identity);
    }
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    return outline;
}

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// The window's letters ask for Arial. Liberation Sans has Arial's metrics; the prefix must list
// it under that name (Qt looks fonts up by enumerating families) and give its very outlines,
// not those of a fallback face.
TEST(Fonts, ArialIsLiberationSans) {
    HDC dc = GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, L"Arial");
    int families = 0;
    EnumFontFamiliesExW(dc, &wanted, CountFamily, reinterpret_cast<LPARAM>(&families), 0);
    ReleaseDC(nullptr, dc);
    EXPECT_GT(families, 0) << "no font family named Arial";

    for (const wchar_t glyph : {L'R', L'a', L'g'}) {
        const std::string arial = GlyphOutline(L"Arial", glyph);
        ASSERT_FALSE(arial.empty()) << "no outline for Arial";
        EXPECT_EQ(arial, GlyphOutline(L"Liberation Sans", glyph)) << "Arial is not Liberation Sans";
        EXPECT_NE(arial, GlyphOutline(L"Liberation Serif", glyph)) << "Arial is a serif face";
    }
}

// The user's theme key, as Settings > Personalization > Colours writes it; the value it held
// before the case comes back after it.
class ThemeKey : public testing::Test {
  protected:
    static constexpr const wchar_t* Key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr const wchar_t* Value = L"AppsUseLightTheme";

    void SetUp() override {
        DWORD size = sizeof(saved_);
        had_ = RegGetValueW(HKEY_CURRENT_USER, Key, Value, RRF_RT_REG_DWORD, nullptr, &saved_,
                            &size) == ERROR_SUCCESS;
    }
    void TearDown() override {
        if (had_)
            Set(saved_);
        else
            Remove();
    }
    static void Set(DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key, Value, REG_DWORD, &value, sizeof(value)),
                  ERROR_SUCCESS);
    }
    static void Remove() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Key, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueW(key, Value);
        RegCloseKey(key);
    }

  private:
    DWORD saved_ = 1;
    bool had_ = false;
};

TEST_F(ThemeKey, DarkWhereTheUserAsksForItLightOtherwise) {
    Set(0);
    EXPECT_FALSE(AppsUseLightTheme());
    Set(1);
    EXPECT_TRUE(AppsUseLightTheme());
    // Anything but zero is light, as Windows reads it.
    Set(2);
    EXPECT_TRUE(AppsUseLightTheme());
    // Windows before 10 has no key: its programs are light.
    Remove();
    EXPECT_TRUE(AppsUseLightTheme());
}

TEST(HighContrast, FollowsTheSystemsSetting) {
    HIGHCONTRASTW saved{};
    saved.cbSize = sizeof(saved);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(saved), &saved, 0));
    for (bool on : {true, false}) {
        HIGHCONTRASTW contrast = saved;
        contrast.dwFlags = on ? (saved.dwFlags | HCF_HIGHCONTRASTON)
                              : (saved.dwFlags & ~DWORD(HCF_HIGHCONTRASTON));
        if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
            GTEST_SKIP() << "this Windows does not let a program switch high contrast";
        EXPECT_EQ(HighContrastOn(), on) << (on ? "switched on" : "switched off");
    }
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(saved), &saved, 0);
}

TEST(SettingChange, OnlyTheSettingChangeMessage) {
    MSG message{};
    const struct {
        UINT Message;
        bool Told;
    } cases[] = {{WM_SETTINGCHANGE, true}, {WM_SYSCOLORCHANGE, false}, {WM_PAINT, false},
                 {WM_THEMECHANGED, false}};
    for (const auto& c : cases) {
        message.message = c.Message;
        EXPECT_EQ(IsSettingChangeMessage(&message), c.Told) << "message " << c.Message;
    }
    EXPECT_FALSE(IsSettingChangeMessage(nullptr));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], ReportStartupArg) == 0)
        return int(StartupShowRequested());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
