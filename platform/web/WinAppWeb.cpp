// SPDX-License-Identifier: MIT
// The program's start in the page: the platform's services, the application
// title, then the application object, whose main dialog runs the program.
//
// The page's back end (WebAssembly, with Asyncify) supplies the whole of
// BackEnd.h as elements of the page (Dom.js). What it does not do: window
// menu key hints (the browser owns Alt+F4), dialogs outside the page, a
// command line, folders for the file dialogs (the browser's chooser opens
// where it likes; a save asks for a name and downloads). Boxes wait for
// their answer without holding the page.
#include "platform/window/WinApp.h"

#include "platform/core/MessageBox.h"
#include "platform/web/Dom.h"
#include "platform/web/DrawDibWeb.h"
#include "platform/web/MessageBoxWeb.h"
#include "platform/window/BackEnd.h"
#include "platform/window/Services.h"

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    rCmdInfo.m_strFileName.clear(); // a page has no command line
}

void AfxSetAppIdentity(const std::string&, const std::string&)
{
    // The page's manifest names the program.
}

int AfxWinMain(int, char**)
{
    AfxSetAppTitleFromPath("VORN");
    CWebMessageBoxService boxes;
    CWebDrawDibService drawing;
    CWinApp* pApp = AfxGetApp();
    {
        const CServiceScope services(boxes, drawing, SystemFileDialogService());
        platform::web::dom::InstallPage();
        // The main dialog runs the program within InitInstance; a page has
        // no loop of its own to go on with afterwards.
        if (pApp != nullptr)
            pApp->InitInstance();
    }
    platform::web::dom::Ended();
    return pApp != nullptr ? 0 : 1;
}
