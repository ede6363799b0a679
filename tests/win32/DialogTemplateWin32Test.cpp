// SPDX-License-Identifier: MIT
// Our dialog templates as the system's DLGTEMPLATE: the words themselves, and
// the dialog the system builds from them.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/MessageBox.h"
#include "platform/win32/DialogTemplateWin32.h"

namespace
{
constexpr std::array<DialogItem, 4> kItems = {{
    {IDC_STATIC, ControlClass::Static, SS_ICON, "128", 11, 17, 20, 20},
    {IDC_STATIC, ControlClass::Static, SS_LEFT, "42", 40, 10, 30, 8},
    {1000, ControlClass::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 40, 20, 50, 12},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, "确定", 113, 41, 50, 14},
}};

const DialogTemplate kTemplate = {
    100,
    "关于 HELT",
    "宋体",
    9,
    170,
    62,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kItems,
};
} // namespace

TEST(DialogTemplateWin32, WordsAreTheSystemsLayout)
{
    const std::vector<std::uint16_t> expected = {
        // style (| DS_CENTER 0x0800), extended style, 4 items, x, y, cx, cy
        0x08C0,
        0x80C8,
        0,
        0,
        4,
        0,
        0,
        170,
        62,
        // no menu, the dialog class, the caption
        0,
        0,
        0x5173,
        0x4E8E,
        ' ',
        'H',
        'E',
        'L',
        'T',
        0,
        // DS_SETFONT: 9 points, 宋体
        9,
        0x5B8B,
        0x4F53,
        0,
        // (to a DWORD boundary) the icon: its resource by number
        0,
        0x0003,
        0x5000,
        0,
        0,
        11,
        17,
        20,
        20,
        0xFFFF,
        0xFFFF,
        0x0082,
        0xFFFF,
        128,
        0,
        // a text of digits stays a text
        0x0000,
        0x5000,
        0,
        0,
        40,
        10,
        30,
        8,
        0xFFFF,
        0xFFFF,
        0x0082,
        '4',
        '2',
        0,
        0,
        // (to a DWORD boundary) the edit field
        0,
        0x0080,
        0x5081,
        0,
        0,
        40,
        20,
        50,
        12,
        1000,
        0xFFFF,
        0x0081,
        0,
        0,
        // (to a DWORD boundary) the default button
        0,
        0x0001,
        0x5001,
        0,
        0,
        113,
        41,
        50,
        14,
        1,
        0xFFFF,
        0x0080,
        0x786E,
        0x5B9A,
        0,
        0,
    };
    EXPECT_EQ(platform::win32::DialogTemplateWords(kTemplate), expected);
}
