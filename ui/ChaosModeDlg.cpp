// SPDX-License-Identifier: MIT
#include "ui/ChaosModeDlg.h"

#include <array>

#include "ui/ResourceIds.h"

namespace
{
// The radio buttons are no tab stops, so the focus opens on "确定".
constexpr std::array<DialogItem, 5> kItems = {{
    {IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "混沌运算方式", 7, 7, 87, 53},
    {IDC_MODE_FIXED8, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, "8-bit定点运算", 16, 23,
     68, 10},
    {IDC_MODE_IEEE, ControlClass::Button, BS_AUTORADIOBUTTON, "IEEE浮点运算", 16, 41, 64, 10},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "确定", 104, 11, 50, 14},
    {IDCANCEL, ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, "取消", 104, 46, 50, 14},
}};

const DialogTemplate kChaosModeDlgTemplate = {
    IDD_CHAOSMODE_DIALOG,
    "选择数字化混沌迭代运算方式",
    "宋体",
    9,
    161,
    67,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kItems,
};
} // namespace

CChaosModeDlg::CChaosModeDlg(CWnd* pParent) : CDialog(kChaosModeDlgTemplate, pParent) {}

CChaosModeDlg::~CChaosModeDlg() = default;

void CChaosModeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_MODE_FIXED8, m_nMode);
}
