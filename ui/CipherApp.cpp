// SPDX-License-Identifier: MIT
#include "ui/CipherApp.h"

#include "ui/CipherDlg.h"
#include "ui/Resources.h"

CCipherApp::CCipherApp()
{
    RegisterProgramResources();
}

CCipherApp::~CCipherApp() = default;

const MessageMap& CCipherApp::GetMessageMap() const
{
    static const MessageMap map = {msgmap::Command(ID_HELP, &CWinApp::OnHelp)};
    return map;
}

BOOL CCipherApp::InitInstance()
{
    AfxSetAppIdentity(HELT_VERSION, "org.helt.vorn");
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    CCipherDlg dlg;
    dlg.m_strStartFile = cmdInfo.m_strFileName;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The dialog has ended: end the program rather than wait for more.
    return FALSE;
}
