// SPDX-License-Identifier: MIT
#include "ui/AboutDlg.h"

#include <array>

#include "ui/ResourceIds.h"

namespace
{
constexpr std::array<DialogItem, 3> kItems = {{
    // The text of an icon control names the icon resource.
    {IDC_STATIC, ControlClass::Static, SS_ICON, "128", 11, 17, 20, 20},
    {IDC_STATIC, ControlClass::Static, SS_LEFT | SS_NOPREFIX | WS_GROUP, "HELT 1.0 版", 40, 10, 119,
     8},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "确定", 178, 7, 50, 14},
}};

const DialogTemplate kAboutDlgTemplate = {
    IDD_ABOUTBOX,
    "关于 HELT",
    "宋体",
    9,
    235,
    55,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kItems,
};
} // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(kAboutDlgTemplate, pParent) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    // The box shows nothing that changes.
    CDialog::DoDataExchange(pDX);
}
