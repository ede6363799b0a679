// SPDX-License-Identifier: MIT
// Windows in the page: a CWnd names an element (a dialog or one of its
// controls), found by its control id.
#include "platform/window/Wnd.h"

#include "platform/web/Dom.h"
#include "platform/web/EventLoop.h"
#include "platform/web/WebWindow.h"
#include "platform/window/WaitCursor.h"

using namespace platform::web;

namespace
{
CDialogState* DialogStateOf(CWnd& wnd)
{
    auto* pDialog = dynamic_cast<CDialog*>(&wnd);
    return pDialog != nullptr ? pDialog->m_pState.get() : nullptr;
}
} // namespace

CWnd::CWnd() : m_pHandle(std::make_unique<CWndHandle>()) {}

CWnd::~CWnd()
{
    ForgetWindow(*this);
}

HWND CWnd::GetSafeHwnd() const
{
    return dom::Exists(m_pHandle->nElement) ? HwndOf(m_pHandle->nElement) : nullptr;
}

void CWnd::Attach(HWND hWnd)
{
    m_pHandle->nElement = ElementOf(hWnd);
    m_items.clear();
}

void CWnd::Detach()
{
    m_pHandle->nElement = 0;
    m_items.clear();
}

int CWnd::GetDlgCtrlID() const
{
    return GetSafeHwnd() != nullptr ? dom::ControlId(m_pHandle->nElement) : 0;
}

CWnd* CWnd::GetDlgItem(int nID)
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    const int nControl = dom::FindControl(m_pHandle->nElement, nID);
    if (nControl == 0)
        return nullptr;
    std::unique_ptr<CWnd>& pItem = m_items[nID];
    if (!pItem)
        pItem = std::make_unique<CWnd>();
    if (pItem->m_pHandle->nElement != nControl)
        pItem->Attach(HwndOf(nControl));
    return pItem.get();
}

void CWnd::SetWindowText(const std::string& strText)
{
    if (GetSafeHwnd() != nullptr)
        dom::SetText(m_pHandle->nElement, strText);
}

std::string CWnd::GetWindowText() const
{
    return GetSafeHwnd() != nullptr ? dom::GetText(m_pHandle->nElement) : std::string();
}

void CWnd::SetFocus()
{
    if (GetSafeHwnd() != nullptr)
        dom::Focus(m_pHandle->nElement);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    return dom::Enable(m_pHandle->nElement, bEnable != FALSE) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return GetSafeHwnd() != nullptr && dom::IsEnabled(m_pHandle->nElement) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return GetSafeHwnd() != nullptr && dom::IsVisible(m_pHandle->nElement) ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    return FALSE; // a page is never minimised to an icon
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    if (GetSafeHwnd() == nullptr || pRect == nullptr)
        return;
    const std::vector<int> rect = dom::WindowRect(m_pHandle->nElement);
    *pRect = {rect[0], rect[1], rect[2], rect[3]};
}

void CWnd::GetClientRect(CRect* pRect) const
{
    if (GetSafeHwnd() == nullptr || pRect == nullptr)
        return;
    const std::vector<int> size = dom::ClientSize(m_pHandle->nElement);
    *pRect = {0, 0, size[0], size[1]};
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    if (GetSafeHwnd() == nullptr || pRect == nullptr)
        return;
    const std::vector<int> origin = dom::ClientOrigin(m_pHandle->nElement);
    *pRect = {pRect->left - origin[0], pRect->top - origin[1], pRect->right - origin[0],
              pRect->bottom - origin[1]};
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (GetSafeHwnd() != nullptr)
        dom::Move(m_pHandle->nElement, rect.left, rect.top, rect.Width(), rect.Height());
}

void CWnd::Invalidate()
{
    if (GetSafeHwnd() != nullptr)
        dom::Invalidate(m_pHandle->nElement);
}

void CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    PostToWindow(*this, nMessage, wParam, lParam);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (GetSafeHwnd() != nullptr)
        dom::AcceptDrops(m_pHandle->nElement, bAccept != FALSE);
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const int nElement = GetSafeHwnd() != nullptr ? m_pHandle->nElement : 0;
    switch (nMessage)
    {
    case WM_SYSCOMMAND:
    {
        std::optional<CPoint> ptMenu;
        if (nElement != 0)
        {
            const std::vector<int> origin = dom::ClientOrigin(nElement);
            ptMenu = CPoint{origin[0], origin[1]};
        }
        return OwnMenuSysCommand(wParam, ptMenu);
    }
    case WM_SETICON:
    {
        // The page's own icon stands for the window's.
        HICON& hSlot = wParam == ICON_BIG ? m_hIconBig : m_hIconSmall;
        const HICON hOld = hSlot;
        hSlot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(hOld);
    }
    default:
        return 0;
    }
}

BOOL CWnd::IsChecked() const
{
    const int nElement = ElementOf(*this);
    return nElement != 0 && dom::IsChecked(nElement) ? TRUE : FALSE;
}

void CWnd::SetChecked(BOOL bChecked)
{
    if (const int nElement = ElementOf(*this); nElement != 0)
        dom::SetChecked(nElement, bChecked != FALSE);
}

void CWnd::SelectAll()
{
    if (const int nElement = ElementOf(*this); nElement != 0)
        dom::SelectAll(nElement);
}

void CWnd::LimitText(int nChars)
{
    if (const int nElement = ElementOf(*this); nElement != 0)
        dom::LimitText(nElement, nChars);
}

CDC* CWnd::GetDC()
{
    CDialogState* pState = DialogStateOf(*this);
    if (pState == nullptr || pState->bDcOut || GetSafeHwnd() == nullptr)
        return nullptr;
    pState->bDcOut = true;
    pState->dc.m_hDC = &pState->surface;
    return &pState->dc;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    CDialogState* pState = DialogStateOf(*this);
    if (pState == nullptr || pDC != &pState->dc || !pState->bDcOut)
        return 0;
    pState->bDcOut = false;
    pState->dc.m_hDC = nullptr;
    return 1;
}

namespace
{
int g_nWaitCursors = 0;
} // namespace

CWaitCursor::CWaitCursor()
{
    if (g_nWaitCursors++ == 0)
        dom::SetBusy(true);
}

CWaitCursor::~CWaitCursor()
{
    if (--g_nWaitCursors == 0)
        dom::SetBusy(false);
}
