// SPDX-License-Identifier: MIT
#include "ui/CipherApp.h"

#include <QGuiApplication>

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
    QCoreApplication::setApplicationVersion(QStringLiteral(HELT_VERSION));
    // The desktop entry's name, which desktops match the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.helt.vorn"));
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
