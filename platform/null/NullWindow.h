// SPDX-License-Identifier: MIT
// The back end with no window system: a window is an entry of a table that
// holds what a dialog would show (its controls' texts, enabled and checked
// states, the focus), and nothing is drawn on a screen. The dialogs' tests
// drive it from here: they click, type and press keys as a user would, and
// script what boxes, file dialogs and the window menu answer (CScript).
// A modal dialog runs the steps the test queued with WhenModal; when none is
// left and the dialog has not ended, that is a fault (TakeFaults), and the
// dialog ends as cancelled rather than waiting for ever.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Dc.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Services.h"
#include "platform/window/Wnd.h"

struct CWndHandle
{
    int nWindow = 0; // the window's entry, 0 for none
};

struct CDialogState
{
    int nWindow = 0;
    std::vector<int> controls; // in template order
    // GetDC's context: drawing lands nowhere, and is recorded.
    CDC dc;
    bool bDcOut = false;
};

namespace platform::null
{
// What a dialog or control shows.
struct Window
{
    int nDialog = 0;                 // a control's dialog; 0 for a dialog
    CDialog* pDialog = nullptr;      // a dialog's object
    int nID = 0;                     // a control's id
    std::optional<ControlKind> kind; // a control's kind
    DWORD dwStyle = 0;
    std::string strText;
    bool bEnabled = true;
    bool bVisible = false;
    bool bChecked = false;
    bool bSelectedAll = false;
    bool bAcceptsFiles = false;
    int nLimit = 0; // an edit field's limit in characters, 0 for none
    int nGroup = 0; // a radio button's group within its dialog
    int nFocus = 0; // a dialog's control with the focus, 0 for none
    int nFontPercent = 100;
    CRect rect; // a control's in its dialog's client area, a dialog's on the screen
    CPoint scrollSize;
    CPoint scrollPosition;
    int nInvalidated = 0;
};

inline HWND HwndOf(int nWindow)
{
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(nWindow));
}
inline int WindowOf(HWND hWnd)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(hWnd));
}

// The entry of a window, or null when it does not exist (any more).
Window* Find(int nWindow);
Window* Find(const CWnd& wnd);
// The control of a dialog with the id, or null.
Window* Control(const CDialog& dlg, int nID);

// What a user does. Each acts only on a control that is enabled and shown,
// as a user could, and returns whether it could.
//   Click      a push button: its command; a radio button: checked (the
//              others of its group cleared), then its command. The control
//              takes the focus.
//   Type       an edit field's text replaced, cut at its limit.
//   PressEnter the focused push button's command, else the default push
//              button's (IDOK without one).
//   PressEscape  IDCANCEL.
//   PressTab   the focus to the next tab stop (an edit field's text selected).
//   CloseBox   the window menu's 关闭 (WM_SYSCOMMAND SC_CLOSE).
bool Click(CDialog& dlg, int nID);
bool Type(CDialog& dlg, int nID, const std::string& strText);
void PressEnter(CDialog& dlg);
void PressEscape(CDialog& dlg);
void PressTab(CDialog& dlg);
bool CloseBox(CDialog& dlg);
// The id of the control with the focus, 0 for none.
int FocusId(const CDialog& dlg);

// Runs a step once the next modal dialog is open (as from its event loop).
void WhenModal(std::function<void()> step);
// Delivers the messages posted so far (as an event loop would).
void ProcessPosted();
// The faults seen since the last call (a modal dialog nobody ended, a box
// or file dialog without a scripted answer), emptied.
std::vector<std::string> TakeFaults();

// A drawing as the null drawing service received it.
struct DrawnPart
{
    HDC hdc = nullptr;
    int x = 0;
    int y = 0;
    StretchPart part;
};

// What the boxes, the file dialogs and the window menu answer, and what they
// were shown, while the script lives (it installs the null services through
// a CServiceScope). A box without a scripted answer gets its first button's
// (IDOK, IDYES); unless it is an OK box that is a fault. A file dialog
// without one is cancelled, a fault too.
class CScript : private CMessageBoxService, private CDrawDibService, private CFileDialogService
{
public:
    CScript();
    ~CScript() override;
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    std::deque<int> m_boxAnswers;
    std::deque<std::optional<std::string>> m_fileAnswers;
    std::deque<UINT> m_menuAnswers; // the window menu's choices (none: 0)

    std::vector<CapturedBox> m_boxes;
    std::vector<FileDialogRequest> m_fileRequests;
    std::vector<DrawnPart> m_draws;
    int m_nMenusShown = 0;

    // The script the back end answers from, or null.
    static CScript* Current();

private:
    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;
    bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                  const DrawDibSource& src) override;
    std::optional<std::string> Run(const FileDialogRequest& request) override;

    CScript* m_pPrevious;
    CServiceScope m_services;
};

// The back end's own: the table's entries made and taken away, a fault
// recorded, and the posted messages' queue.
int NewWindow(Window window);
void DestroyWindowEntry(int nWindow);
void Fault(std::string strWhat);
bool HasPosted();
void DropPostedFor(const CWnd& wnd);
} // namespace platform::null
