// SPDX-License-Identifier: MIT
// The application object: one per program, constructed before start-up. The
// platform runs its InitInstance; when that returns FALSE the program ends.
#pragma once

#include <string>
#include <vector>

#include "platform/window/MessageMap.h"
#include "platform/window/WinDefs.h"

class CWnd;

// What the command line asks for: a file to open at start, or nothing. The
// toolkit's own options (-platform, -style, ...) are not the program's.
class CCommandLineInfo
{
public:
    std::string m_strFileName;
};

class CWinApp : public CCmdTarget
{
public:
    // The application title comes from the executable's file name.
    CWinApp();
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();

    // Reads the program's arguments: StartFileOf them is the file to open.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;

    // Sends a command to the application's message map.
    void SendCommand(int nID);
    // The platform's help: shows the program's help text.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// The file a command line names (the program's name first, the toolkit's own
// options taken out): the first argument that is not an option ("-..."; after
// "--" every argument is a file), or empty.
std::string StartFileOf(const std::vector<std::string>& arguments);

// Neither has anything to switch on here: controls are always contained and
// always drawn with the toolkit's own look.
void AfxEnableControlContainer();
BOOL Enable3dControlsStatic();

// Tells the window system the program's version and the name of its
// desktop entry (which a desktop matches the window to); a back end that
// has both in the program's resources already ignores them.
void AfxSetAppIdentity(const std::string& strVersion, const std::string& strDesktopName);

// The program's start: the toolkit, the platform's services, the application
// title from argv[0], then the application object's InitInstance.
int AfxWinMain(int argc, char** argv);
