// SPDX-License-Identifier: MIT
// Windows as the dialogs see them: a CWnd stands for one window (a dialog or
// one of its controls), found by its control id. What stands behind it is the
// window back end's: CWndHandle holds on to the window, HWND names it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Dc.h"
#include "platform/core/MessageBox.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageMap.h"
#include "platform/window/WinDefs.h"

// The back end's hold on a window; it lets go by itself when the window goes.
struct CWndHandle;

class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window, or null while it does not exist.
    HWND GetSafeHwnd() const;
    void Attach(HWND hWnd);
    void Detach();

    int GetDlgCtrlID() const;
    // The control with the id among this window's children, or null.
    CWnd* GetDlgItem(int nID);
    void SetWindowText(const std::string& strText);
    std::string GetWindowText() const;
    void SetFocus();
    BOOL EnableWindow(BOOL bEnable);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    void GetWindowRect(CRect* pRect) const; // screen coordinates
    void GetClientRect(CRect* pRect) const;
    void ScreenToClient(CRect* pRect) const;
    // Moves a control to a rectangle of its dialog's client area.
    void MoveWindow(const CRect& rect);
    void Invalidate();

    // Sends a message: the handler the message map gives, else the default
    // processing of the window class.
    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message later, from the event loop, once what runs now has
    // returned; dropped when the window is gone by then. For a CWnd that
    // owns its window (a dialog), which it outlives.
    void PostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Whether files dropped on the window reach it as WM_DROPFILES.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Controls, as the data exchange drives them: a check box's or radio
    // button's check mark (SetChecked(FALSE) clears a radio group's only
    // checked button too), and an edit field's selection of all its text and
    // its limit in characters.
    BOOL IsChecked() const;
    void SetChecked(BOOL bChecked);
    void SelectAll();
    void LimitText(int nChars);

    // A box owned by this window; an empty caption is the application title.
    int MessageBox(const std::string& strText, const std::string& strCaption = {},
                   UINT nType = MB_OK);

    // The window menu, or null when the window has none. bRevert restores the
    // platform's default menu and returns null.
    CMenu* GetSystemMenu(BOOL bRevert);
    // Opens the window menu at a point in screen coordinates and sends the
    // chosen system command.
    void ShowSystemMenu(CPoint ptScreen);

    // The window's device context for drawing outside painting, or null.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    std::unique_ptr<CWndHandle> m_pHandle;
    // The window menu, which the back end makes for a window that has one.
    std::unique_ptr<CMenu> m_pSystemMenu;
    HICON m_hIconBig = nullptr;
    HICON m_hIconSmall = nullptr;

protected:
    // The window class's own processing of a message: the window menu's
    // close and keyboard commands, icons.
    virtual LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam);

    // WM_SYSCOMMAND's processing for a back end that shows the window menu
    // itself (not the system's): 关闭 closes the window, the menu key opens
    // the menu at ptMenu (screen coordinates; none: the window has no place
    // on the screen). Returns 0.
    LRESULT OwnMenuSysCommand(WPARAM wParam, std::optional<CPoint> ptMenu);

    // The default processing, for handlers that add to it.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnClose();
    void OnPaint();

private:
    std::map<int, std::unique_ptr<CWnd>> m_items; // what GetDlgItem has handed out
};

class CButton : public CWnd
{
};
