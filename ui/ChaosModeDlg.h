// SPDX-License-Identifier: MIT
// The arithmetic dialog: dialog 129, "选择数字化混沌迭代运算方式". Two radio
// buttons choose the arithmetic of the logistic map.
#pragma once

#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"

constexpr int IDC_MODE_FIXED8 = 1010;
constexpr int IDC_MODE_IEEE = 1011;

class CChaosModeDlg : public CDialog
{
public:
    explicit CChaosModeDlg(CWnd* pParent = nullptr);
    ~CChaosModeDlg() override;

    // 0 is Fixed8, 1 is Ieee, -1 when neither button is checked.
    int m_nMode = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
