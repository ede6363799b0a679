// SPDX-License-Identifier: MIT
#include "platform/qt/WinApp.h"

#include <QApplication>

#include "platform/core/MessageBox.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtTranslation.h"
#include "platform/qt/Resource.h"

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

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    // The application has taken its own options out of the list already.
    rCmdInfo.m_strFileName = StartFileOf(QCoreApplication::arguments());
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

std::string StartFileOf(const QStringList& arguments)
{
    bool bOptions = true;
    for (qsizetype i = 1; i < arguments.size(); ++i)
    {
        const QString& strArgument = arguments[i];
        if (bOptions && strArgument == QLatin1String("--"))
            bOptions = false;
        else if (!bOptions || !strArgument.startsWith(QLatin1Char('-')))
            return strArgument.toStdString();
    }
    return {};
}

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic()
{
    return TRUE;
}

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    AfxSetAppTitleFromPath(argc > 0 ? argv[0] : "");
    QApplication::setApplicationName(QString::fromStdString(AfxGetAppTitle()));
    const CQtTranslation translation;
    const CQtServices services;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    if (pApp->InitInstance() == FALSE)
        return 0;
    return QApplication::exec();
}
