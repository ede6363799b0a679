// SPDX-License-Identifier: MIT
#include "ui/SetKeyDlg.h"

#include <array>

#include "cipher/CipherKey.h"
#include "ui/ResourceIds.h"

namespace
{
constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE | WS_GROUP;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr std::array<DialogItem, 8> kItems = {{
    {IDC_STATIC, ControlClass::Static, kLabel, "Alpha:", 7, 7, 23, 12},
    {IDC_ALPHA, ControlClass::Edit, kField, "", 33, 7, 22, 12},
    {IDC_STATIC, ControlClass::Static, kLabel, "Beta:", 61, 7, 21, 12},
    {IDC_BETA, ControlClass::Edit, kField, "", 87, 7, 22, 12},
    {IDC_STATIC, ControlClass::Static, kLabel, "x(0):", 7, 24, 21, 12},
    {IDC_X0, ControlClass::Edit, kField, "", 33, 24, 77, 12},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, "确定", 7, 47, 50, 14},
    {IDCANCEL, ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, "取消", 62, 47, 50, 14},
}};

const DialogTemplate kSetKeyDlgTemplate = {
    IDD_SETKEY_DIALOG,
    "直接设置密钥参数",
    "宋体",
    10,
    119,
    67,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kItems,
};
} // namespace

CSetKeyDlg::CSetKeyDlg(CWnd* pParent) : CDialog(kSetKeyDlgTemplate, pParent) {}

CSetKeyDlg::~CSetKeyDlg() = default;

void CSetKeyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALPHA, m_nAlpha);
    DDV_MinMaxByte(pDX, m_nAlpha, 0, 255);
    DDX_Text(pDX, IDC_BETA, m_nBeta);
    DDV_MinMaxByte(pDX, m_nBeta, 0, 255);
    DDX_Text(pDX, IDC_X0, m_nX0);
    DDV_MinMaxUInt(pDX, m_nX0, 0, kMaxX0Number);
}

void CSetKeyDlg::OnOK()
{
    // A refused field has shown its message and holds the focus.
    if (UpdateData(TRUE) == FALSE)
        return;
    CCipherKey key;
    key.Alpha = m_nAlpha;
    key.Beta = m_nBeta;
    if (!key.IsValid())
    {
        // The fields keep what was typed, for the user to correct.
        MessageBox(kBadKeyWarning, kBadKeyCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDialog::OnOK();
}
