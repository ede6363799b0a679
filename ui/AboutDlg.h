// SPDX-License-Identifier: MIT
// The About box: dialog 100, "关于 HELT", with the program's icon and version.
#pragma once

#include "platform/window/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
