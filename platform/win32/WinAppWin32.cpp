// SPDX-License-Identifier: MIT
// The program's start over Win32: the platform's services, the application
// title, then the application object, whose main dialog runs the program.
#include "platform/window/WinApp.h"

#include "platform/core/CommandLine.h"
#include "platform/core/MessageBox.h"
#include "platform/win32/ServicesWin32.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    std::vector<std::string> arguments = {std::string()};
    for (std::string& strArgument : platform::ProgramArguments(0, nullptr))
        arguments.push_back(std::move(strArgument));
    rCmdInfo.m_strFileName = StartFileOf(arguments);
}

void AfxSetAppIdentity(const std::string&, const std::string&)
{
    // The version and the program's identity are in its resources.
}

int AfxWinMain(int argc, char** argv)
{
    AfxSetAppTitleFromPath(argc > 0 ? argv[0] : "");
    const platform::win32::CServices services;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    if (pApp->InitInstance() == FALSE)
        return 0;
    // The main dialog ran modally in InitInstance; what is left are
    // windows that did not end with it.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
    return 0;
}
