// SPDX-License-Identifier: MIT
#include "platform/window/WinApp.h"

#include "platform/core/MessageBox.h"
#include "platform/window/Resource.h"

namespace
{
CWinApp* g_pApp = nullptr;
} // namespace

CWinApp::CWinApp()
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

void CWinApp::SendCommand(int nID)
{
    LRESULT lResult = 0;
    DispatchMapped(WM_COMMAND, static_cast<WORD>(nID), 0, lResult);
}

void CWinApp::OnHelp()
{
    PlatformMessageBox(nullptr, AfxResourceHelpText(), std::string(), MB_OK | MB_ICONINFORMATION);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

std::string StartFileOf(const std::vector<std::string>& arguments)
{
    bool bOptions = true;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& strArgument = arguments[i];
        if (bOptions && strArgument == "--")
            bOptions = false;
        else if (!bOptions || !strArgument.starts_with('-'))
            return strArgument;
    }
    return {};
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic()
{
    return TRUE;
}
