// SPDX-License-Identifier: MIT
// The key dialog: dialog 130, "直接设置密钥参数". The user types Alpha, Beta
// and x(0); OK closes only when the fields read as numbers in range and
// Alpha and Beta make a valid key.
#pragma once

#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"

constexpr int IDC_ALPHA = 1014;
constexpr int IDC_BETA = 1015;
constexpr int IDC_X0 = 1017;

// The warning of a key whose Alpha or Beta lies outside 1 to 7.
inline constexpr const char* kBadKeyWarning = "您输入的Alpha与Beta不满足基本条件，请重新输入！";
inline constexpr const char* kBadKeyCaption = "警告";

class CSetKeyDlg : public CDialog
{
public:
    explicit CSetKeyDlg(CWnd* pParent = nullptr);
    ~CSetKeyDlg() override;

    BYTE m_nAlpha = 0;
    BYTE m_nBeta = 0;
    UINT m_nX0 = 0; // 0 to kMaxX0Number; the workbench keeps the low 8 bits

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
