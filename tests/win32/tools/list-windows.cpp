// SPDX-License-Identifier: MIT
// Prints the captions of the visible top-level windows of the desktop, one a
// line in UTF-8: under Wine's virtual desktop the windows are not X windows,
// so a test driving the program with xdotool asks this which are open.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace
{
BOOL CALLBACK PrintCaption(HWND hWnd, LPARAM)
{
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    wchar_t text[256] = {};
    const int nLength = ::GetWindowTextW(hWnd, text, 256);
    if (nLength <= 0)
        return TRUE;
    char utf8[1024] = {};
    const int nBytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text, nLength, utf8, sizeof utf8 - 1, nullptr, nullptr);
    std::fwrite(utf8, 1, static_cast<std::size_t>(nBytes), stdout);
    std::fputc('\n', stdout);
    return TRUE;
}
} // namespace

int main()
{
    ::EnumWindows(PrintCaption, 0);
    return 0;
}
