// SPDX-License-Identifier: MIT
// The program's start over Qt: the application, its translation and the
// platform's services, then the application object.
//
// The Qt back end (Linux) supplies the whole of BackEnd.h. Its dialogs are
// widgets laid out in dialog units of the template's font; the window menu is
// a popup of its own with the system's entry (关闭, Alt+F4) first; file
// dialogs and boxes are Qt's, in the user's language (Chinese by default).
// It has no system menu entries beyond 关闭 (Qt has no frame menu to add to).
#include "platform/qt/WinAppQt.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/core/MessageBox.h"
#include "platform/qt/DrawDibQt.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/QtTranslation.h"
#include "platform/window/BackEnd.h"
#include "platform/window/Services.h"

std::string StartFileOf(const QStringList& arguments)
{
    std::vector<std::string> strArguments;
    for (const QString& strArgument : arguments)
        strArguments.push_back(strArgument.toStdString());
    return StartFileOf(strArguments);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    // The application has taken its own options out of the list already.
    rCmdInfo.m_strFileName = StartFileOf(QCoreApplication::arguments());
}

void AfxSetAppIdentity(const std::string& strVersion, const std::string& strDesktopName)
{
    QCoreApplication::setApplicationVersion(QString::fromStdString(strVersion));
    QGuiApplication::setDesktopFileName(QString::fromStdString(strDesktopName));
}

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    AfxSetAppTitleFromPath(argc > 0 ? argv[0] : "");
    QApplication::setApplicationName(QString::fromStdString(AfxGetAppTitle()));
    const CQtTranslation translation;
    CQtMessageBoxService boxes;
    CQtDrawDibService drawing;
    const CServiceScope services(boxes, drawing, SystemFileDialogService());
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    if (pApp->InitInstance() == FALSE)
        return 0;
    return QApplication::exec();
}
