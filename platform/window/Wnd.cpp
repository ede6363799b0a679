// SPDX-License-Identifier: MIT
// What every window does alike, whatever the back end: message dispatch, the
// window menu's data, icons and boxes.
#include "platform/window/Wnd.h"

LRESULT CWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (DispatchMapped(nMessage, wParam, lParam, lResult))
        return lResult;
    return DefWindowProc(nMessage, wParam, lParam);
}

LRESULT CWnd::OwnMenuSysCommand(WPARAM wParam, std::optional<CPoint> ptMenu)
{
    switch (static_cast<UINT>(wParam) & 0xFFF0)
    {
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    case SC_KEYMENU:
        if (ptMenu)
            ShowSystemMenu(*ptMenu);
        break;
    default:
        break;
    }
    return 0;
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnClose()
{
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnPaint()
{
    DefWindowProc(WM_PAINT, 0, 0);
}

int CWnd::MessageBox(const std::string& strText, const std::string& strCaption, UINT nType)
{
    return PlatformMessageBox(GetSafeHwnd(), strText, strCaption, nType);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!m_pSystemMenu)
        return nullptr;
    if (bRevert != FALSE)
    {
        *m_pSystemMenu = CMenu::SystemMenuDefault();
        return nullptr;
    }
    return m_pSystemMenu.get();
}

void CWnd::ShowSystemMenu(CPoint ptScreen)
{
    if (!m_pSystemMenu || GetSafeHwnd() == nullptr)
        return;
    const UINT nID = m_pSystemMenu->TrackPopupMenu(ptScreen, GetSafeHwnd());
    if (nID != 0)
        SendMessage(WM_SYSCOMMAND, nID, 0);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(
        WM_SETICON, bBigIcon != FALSE ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return bBigIcon != FALSE ? m_hIconBig : m_hIconSmall;
}
