// SPDX-License-Identifier: MIT
// The calls from the program into the page's half of the back end (Dom.js):
// elements are named by handles (numbers, 0 for none), boxes, menus and
// choosers by jobs that the event loop waits for. The page's script reads
// its numbers of the enums here and of the others it shares with the
// program (ControlKind, ViewEvent, IDOK, ...) from a script that the build
// generates from the headers (platform/web/CMakeLists.txt).
#pragma once

#include <string>
#include <vector>

namespace platform::web
{
// What the user did, as the page queues it.
enum class DomEvent
{
    Wake = 0,     // a job is done
    Command = 1,  // a: the control id (a click, Enter, Esc, F1)
    Close = 2,    // the close box
    Menu = 3,     // the window menu at the page's point (a, b)
    DblClick = 4, // a double click at the client point (a, b)
    Drop = 5,     // files dropped: text, one path a line
    Paint = 6,    // the dialog is to be repainted
    Size = 7,     // the client is now a x b
    View = 8,     // a view's event: a the view's id, b the ViewEvent, c..f its values
};

// What of a dialog's style the page needs (CreateDialog's nFlags).
enum class PageDialogFlag
{
    SystemMenu = 1, // a close box and a window menu (WS_SYSMENU)
    Sizable = 2,    // a frame the user sizes (WS_THICKFRAME)
};

// What of a control's style the page needs (AddControl's nStyle).
enum class PageControlStyle
{
    CentredText = 1, // a text centred vertically (SS_CENTERIMAGE)
    PlainText = 2,   // a text without "&" keys (SS_NOPREFIX)
    EtchedFrame = 4, // an etched frame (SS_ETCHEDFRAME)
    Border = 8,      // an edit field's border (WS_BORDER)
};

struct DomEventData
{
    DomEvent nKind = DomEvent::Wake;
    int nDialog = 0;
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    std::string strText;
};

// A text as a JSON string literal, for the lists handed to the page.
std::string JsonString(const std::string& str);

namespace dom
{
void WaitEvent();
bool TakeEvent(DomEventData& event);

// Dialogs and controls.
int CreateDialog(const std::string& strCaption, const std::string& strFace, int nPointSize, int cx,
                 int cy, int nFlags, int nOwner);
void StartGroup(int nDialog);
int AddControl(int nDialog, int nKind, int nID, const std::string& strText, bool bTabStop,
               int nStyle, int x, int y, int cx, int cy);
void ShowDialog(int nDialog);
void HideDialog(int nDialog);
void Destroy(int nDialog);
void FocusFirst(int nDialog);
std::pair<int, int> BaseUnits(int nPixels, const std::string& strFace);

bool Exists(int h);
bool IsDialog(int h);
int ControlId(int h);
int FindControl(int nDialog, int nID);
void SetText(int h, const std::string& strText);
std::string GetText(int h);
void Focus(int h);
bool Enable(int h, bool bEnable); // whether it was disabled
bool IsEnabled(int h);
bool IsVisible(int h);
std::vector<int> WindowRect(int h);   // left, top, right, bottom of the page
std::vector<int> ClientSize(int h);   // width, height
std::vector<int> ClientOrigin(int h); // x, y of the page
void Move(int h, int x, int y, int cx, int cy);
void Invalidate(int h);
void SetFontSize(int h, int nPixels);
// The page's busy state (the wait cursor); turned on, it lets the page draw it.
void SetBusy(bool bBusy);
void SetChecked(int h, bool bChecked);
bool IsChecked(int h);
void SelectAll(int h);
void LimitText(int h, int nChars);
void AcceptDrops(int h, bool bAccept);

// Drawing.
int SurfaceOf(int h);
void ClearSurface(int nCanvas);
// The canvas of a view, cleared to the ground: its handle, and the scroll
// position and visible size (x, y, cx, cy).
int BeginViewDraw(int nView, std::vector<int>& visible);
bool PutPixels(int nCanvas, int x, int y, int cx, int cy, const void* pRgba);
bool DrawIcon(int nCanvas, int x, int y);
void LoadIcon();

// Views.
void SetScrollSizes(int nView, int cx, int cy);
std::vector<int> ScrollPosition(int nView);
void ScrollTo(int nView, int x, int y);
std::vector<int> VisibleSize(int nView);

// Jobs.
bool JobDone(int nJob);
int JobResult(int nJob);
std::string JobText(int nJob);
int MessageBox(const std::string& strText, const std::string& strCaption,
               const std::string& strIcon, const std::string& strButtonsJson);
int TrackMenu(const std::string& strItemsJson, int x, int y);
int OpenFile(const std::string& strAccept);
int SaveFile(const std::string& strFileName, const std::string& strDefExt,
             const std::string& strFiltersJson);
void FlushDownloads();
void InstallPage();
void Ended();
} // namespace dom
} // namespace platform::web
