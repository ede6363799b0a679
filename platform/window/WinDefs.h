// SPDX-License-Identifier: MIT
// The window-side names the dialogs are written in: messages, styles, command
// ids and small geometry types. The values are the customary ones, so that a
// reader who knows them finds them where expected.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window: what the window system knows it by. Only the back end looks
// inside; the program passes it on.
using HWND = struct HWND__*;
// A loaded icon; icons live until the application ends.
using HICON = struct HICON__*;
// The files of one drop (WM_DROPFILES), valid while the message is handled.
struct DropFiles;
using HDROP = const DropFiles*;

// Messages the dialogs handle or send.
constexpr UINT WM_SIZE = 0x0005; // lParam: the new client width (low word) and height
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203; // lParam: the client point (x low, y high word)
constexpr UINT WM_DROPFILES = 0x0233;
// A button's check mark, as the Win32 controls answer it.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
// The first message number a program may give its own messages.
constexpr UINT WM_APP = 0x8000;

constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// System commands (WM_SYSCOMMAND); the low four bits are the platform's own.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_KEYMENU = 0xF100;

// Commands (WM_COMMAND) the platform knows itself.
constexpr int ID_HELP = 0xE146;

// Menu item flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

// Mouse and key state flags.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// Virtual keys beyond the digits and letters (which are their ASCII codes).
constexpr UINT VK_ADD = 0x6B;       // + on the number pad
constexpr UINT VK_SUBTRACT = 0x6D;  // - on the number pad
constexpr UINT VK_OEM_PLUS = 0xBB;  // the = + key
constexpr UINT VK_OEM_MINUS = 0xBD; // the - _ key

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;  // a frame that resizes the window
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000; // (a window's; the value of WS_TABSTOP for controls)
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Button styles (the low four bits say the kind).
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_TYPEMASK = 0x000F;

// Static styles (the low five bits say the kind).
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_CENTERIMAGE = 0x0200;

// Edit styles.
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

// File dialog flags.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// System metrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
int GetSystemMetrics(int nIndex);

struct CPoint
{
    LONG x = 0;
    LONG y = 0;
};

struct CRect
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
};

constexpr WORD LOWORD(WPARAM w)
{
    return static_cast<WORD>(w & 0xFFFF);
}
constexpr WORD HIWORD(WPARAM w)
{
    return static_cast<WORD>((w >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int nLow, int nHigh)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(nHigh & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(nLow & 0xFFFF));
}
// The signed coordinates a mouse message's lParam carries.
constexpr CPoint PointOf(LPARAM lParam)
{
    return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

// (a * b) / c rounded half away from zero, in 64 bits.
int MulDiv(int a, int b, int c);
