// SPDX-License-Identifier: MIT
// Windows as the dialogs see them: a CWnd stands for one widget (a dialog or
// one of its controls), found by its control id.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Dc.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/Menu.h"
#include "platform/qt/MessageMap.h"
#include "platform/qt/WinDefs.h"

class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The widget, or null while the window does not exist.
    QWidget* GetSafeWidget() const { return m_pWidget.data(); }
    void Attach(QWidget* pWidget);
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
    void Invalidate();

    // Sends a message: the handler the message map gives, else the default
    // processing of the window class.
    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message later, from the event loop, once what runs now has
    // returned; dropped when the widget is gone by then. For a window that
    // owns its widget (a dialog), which it outlives.
    void PostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Whether files dropped on the window reach it as WM_DROPFILES.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // A box owned by this window; an empty caption is the application title.
    int MessageBox(const std::string& strText, const std::string& strCaption = {},
                   UINT nType = MB_OK);

    // The window menu, or null when the window has none. bRevert restores the
    // platform's default menu and returns null.
    CMenu* GetSystemMenu(BOOL bRevert);
    // Opens the window menu at a point in screen coordinates and sends the
    // chosen system command.
    void ShowSystemMenu(QPoint ptScreen);

    // The window's device context for drawing outside painting, or null.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

protected:
    // The window class's own processing of a message.
    virtual LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam);

    // The default processing, for handlers that add to it.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnClose();
    void OnPaint();

    QPointer<QWidget> m_pWidget;
    std::unique_ptr<CMenu> m_pSystemMenu;
    HICON m_hIconBig = nullptr;
    HICON m_hIconSmall = nullptr;

private:
    std::map<int, std::unique_ptr<CWnd>> m_items; // what GetDlgItem has handed out
};

class CButton : public CWnd
{
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
};

// The control id a built control carries, or 0 for a widget that is none.
int ControlIdOf(const QWidget* pWidget);
// The child of a window that carries the id, or null.
QWidget* FindControl(const QWidget* pParent, int nID);
