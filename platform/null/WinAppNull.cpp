// SPDX-License-Identifier: MIT
// The program's start with no window system: a script of its own (boxes
// answered with their first button, file dialogs cancelled), the application
// title, then the application object; a modal dialog nobody drives ends as
// cancelled.
//
// The null back end (Linux and node, for tests) supplies the whole of
// BackEnd.h as entries of a table (NullWindow.h): texts, enabled, checked
// and focus states, dialog units fixed from the template's point size.
// What it does not do: pixels (GetDC's context draws nothing; the drawing
// service records the parts it is given), a screen (windows sit at 0, 0),
// scroll bars, fonts beyond the scale asked for, a command line, a wait
// cursor, minimising.
#include "platform/window/WinApp.h"

#include "platform/core/MessageBox.h"
#include "platform/null/NullWindow.h"
#include "platform/window/BackEnd.h"

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    rCmdInfo.m_strFileName.clear(); // no command line reaches a test's program
}

void AfxSetAppIdentity(const std::string&, const std::string&)
{
    // There is no desktop to tell.
}

int AfxWinMain(int argc, char** argv)
{
    AfxSetAppTitleFromPath(argc > 0 ? argv[0] : "");
    const platform::null::CScript script;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 1;
    pApp->InitInstance();
    return 0;
}
