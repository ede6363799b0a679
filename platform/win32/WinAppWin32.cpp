// SPDX-License-Identifier: MIT
// The program's start over Win32: the platform's services, the application
// title, then the application object, whose main dialog runs the program.
//
// The Win32 back end (Windows) supplies the whole of BackEnd.h on the
// system's own dialog manager: dialogs from in-memory templates, the
// system's window menu (trimmed to the entries the frame has, ours last),
// the common file dialogs and message boxes. GetSystemMetrics and DrawIcon
// pass the system's own on.
#include "platform/window/WinApp.h"

#include "platform/core/CommandLine.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathWin32.h"
#include "platform/win32/DrawDibWin32.h"
#include "platform/win32/MessageBoxWin32.h"
#include "platform/window/BackEnd.h"
#include "platform/window/Services.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

namespace
{
// The program's own path, whatever characters it has (argv is in the ANSI
// code page).
std::string ModulePath()
{
    std::wstring wstrPath(MAX_PATH, L'\0');
    for (;;)
    {
        const WIN32_DWORD nLength = ::GetModuleFileNameW(nullptr, wstrPath.data(),
                                                         static_cast<WIN32_DWORD>(wstrPath.size()));
        if (nLength == 0)
            return {};
        if (nLength < wstrPath.size())
        {
            wstrPath.resize(nLength);
            return platform::win32::Utf8FromWide(wstrPath);
        }
        wstrPath.resize(wstrPath.size() * 2);
    }
}
} // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    std::vector<std::string> arguments = {ModulePath()};
    for (std::string& strArgument : platform::ProgramArguments(0, nullptr))
        arguments.push_back(std::move(strArgument));
    rCmdInfo.m_strFileName = StartFileOf(arguments);
}

void AfxSetAppIdentity(const std::string&, const std::string&)
{
    // The version and the program's identity are in its resources.
}

int AfxWinMain(int, char**)
{
    AfxSetAppTitleFromPath(ModulePath());
    CWin32MessageBoxService boxes;
    CWin32DrawDibService drawing;
    const CServiceScope services(boxes, drawing, SystemFileDialogService());
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    if (pApp->InitInstance() == FALSE)
        return 0;
    // A program whose InitInstance leaves a window open runs until it quits.
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
