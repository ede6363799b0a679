// SPDX-License-Identifier: MIT
// Windows with no window system: entries of a table, found by number, and
// what a user does to them.
#include "platform/window/Wnd.h"

#include <utility>

#include "platform/null/NullWindow.h"
#include "platform/window/WaitCursor.h"

namespace platform::null
{
namespace
{
struct Posted
{
    CWnd* pWnd;
    int nWindow;
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

std::deque<Posted> g_posted;
std::vector<std::string> g_faults;

// The number of UTF-8 characters that fit in nLimit, as bytes.
std::size_t BytesOfChars(const std::string& strText, int nLimit)
{
    int nChars = 0;
    for (std::size_t i = 0; i < strText.size(); ++i)
        if ((static_cast<unsigned char>(strText[i]) & 0xC0) != 0x80 && nChars++ == nLimit)
            return i;
    return strText.size();
}

bool CanUse(const Window* pControl)
{
    return pControl != nullptr && pControl->bEnabled && pControl->bVisible;
}

void Command(CDialog& dlg, int nID)
{
    dlg.SendMessage(WM_COMMAND, static_cast<WORD>(nID));
}

// Gives the focus to a control of its dialog; an edit field reached by the
// keyboard has its text selected.
void Focus(int nControl, bool bSelect)
{
    Window* pControl = Find(nControl);
    if (pControl == nullptr)
        return;
    if (Window* pDialog = Find(pControl->nDialog); pDialog != nullptr)
        pDialog->nFocus = nControl;
    if (bSelect && pControl->kind == ControlKind::Edit)
        pControl->bSelectedAll = true;
}
} // namespace

Window* Find(const CWnd& wnd)
{
    return Find(wnd.m_pHandle->nWindow);
}

Window* Control(const CDialog& dlg, int nID)
{
    if (!dlg.m_pState || Find(dlg) == nullptr)
        return nullptr;
    for (const int nControl : dlg.m_pState->controls)
        if (Window* pControl = Find(nControl); pControl != nullptr && pControl->nID == nID)
            return pControl;
    return nullptr;
}

int FocusId(const CDialog& dlg)
{
    const Window* pDialog = Find(dlg);
    const Window* pFocus = pDialog != nullptr ? Find(pDialog->nFocus) : nullptr;
    return pFocus != nullptr ? pFocus->nID : 0;
}

namespace
{
int ControlNumber(const CDialog& dlg, int nID)
{
    if (!dlg.m_pState)
        return 0;
    for (const int nControl : dlg.m_pState->controls)
        if (const Window* pControl = Find(nControl); pControl != nullptr && pControl->nID == nID)
            return nControl;
    return 0;
}
} // namespace

bool Click(CDialog& dlg, int nID)
{
    Window* pControl = Control(dlg, nID);
    if (!CanUse(pControl) || !pControl->kind)
        return false;
    switch (*pControl->kind)
    {
    case ControlKind::RadioButton:
        for (const int nOther : dlg.m_pState->controls)
            if (Window* pOther = Find(nOther); pOther != nullptr &&
                                               pOther->kind == ControlKind::RadioButton &&
                                               pOther->nGroup == pControl->nGroup)
                pOther->bChecked = false;
        pControl->bChecked = true;
        [[fallthrough]];
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        Focus(ControlNumber(dlg, nID), false);
        Command(dlg, nID);
        return true;
    default:
        return false;
    }
}

bool Type(CDialog& dlg, int nID, const std::string& strText)
{
    Window* pControl = Control(dlg, nID);
    if (!CanUse(pControl) || pControl->kind != ControlKind::Edit)
        return false;
    pControl->strText =
        pControl->nLimit > 0 ? strText.substr(0, BytesOfChars(strText, pControl->nLimit)) : strText;
    pControl->bSelectedAll = false;
    return true;
}

void PressEnter(CDialog& dlg)
{
    if (Find(dlg) == nullptr)
        return;
    const Window* pFocus = Find(Find(dlg)->nFocus);
    if (pFocus != nullptr &&
        (pFocus->kind == ControlKind::PushButton || pFocus->kind == ControlKind::DefPushButton))
    {
        Command(dlg, pFocus->nID);
        return;
    }
    int nDefault = IDOK;
    for (const int nControl : dlg.m_pState->controls)
        if (const Window* pControl = Find(nControl);
            pControl != nullptr && pControl->kind == ControlKind::DefPushButton)
        {
            if (!CanUse(pControl))
                return;
            nDefault = pControl->nID;
            break;
        }
    Command(dlg, nDefault);
}

void PressEscape(CDialog& dlg)
{
    if (Find(dlg) != nullptr)
        Command(dlg, IDCANCEL);
}

void PressTab(CDialog& dlg)
{
    Window* pDialog = Find(dlg);
    if (pDialog == nullptr)
        return;
    const std::vector<int>& controls = dlg.m_pState->controls;
    std::size_t nAt = controls.size() - 1;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == pDialog->nFocus)
            nAt = i;
    for (std::size_t n = 1; n <= controls.size(); ++n)
    {
        const int nNext = controls[(nAt + n) % controls.size()];
        const Window* pNext = Find(nNext);
        if (CanUse(pNext) && (pNext->dwStyle & WS_TABSTOP) != 0)
        {
            Focus(nNext, true);
            return;
        }
    }
}

bool CloseBox(CDialog& dlg)
{
    const Window* pDialog = Find(dlg);
    if (pDialog == nullptr || (pDialog->dwStyle & WS_SYSMENU) == 0)
        return false;
    dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    return true;
}

void ProcessPosted()
{
    // What the messages post meanwhile waits for the next round.
    for (std::size_t n = g_posted.size(); n > 0 && !g_posted.empty(); --n)
    {
        const Posted posted = g_posted.front();
        g_posted.pop_front();
        if (posted.pWnd->m_pHandle->nWindow == posted.nWindow && Find(posted.nWindow) != nullptr)
            posted.pWnd->SendMessage(posted.nMessage, posted.wParam, posted.lParam);
    }
}

bool HasPosted()
{
    return !g_posted.empty();
}

void DropPostedFor(const CWnd& wnd)
{
    std::erase_if(g_posted, [&wnd](const Posted& posted) { return posted.pWnd == &wnd; });
}

void Fault(std::string strWhat)
{
    g_faults.push_back(std::move(strWhat));
}

std::vector<std::string> TakeFaults()
{
    return std::exchange(g_faults, {});
}

namespace
{
void Post(CWnd& wnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    g_posted.push_back({&wnd, wnd.m_pHandle->nWindow, nMessage, wParam, lParam});
}
} // namespace
} // namespace platform::null

using namespace platform::null;

CWnd::CWnd() : m_pHandle(std::make_unique<CWndHandle>()) {}

CWnd::~CWnd()
{
    DropPostedFor(*this);
}

HWND CWnd::GetSafeHwnd() const
{
    return Find(*this) != nullptr ? HwndOf(m_pHandle->nWindow) : nullptr;
}

void CWnd::Attach(HWND hWnd)
{
    m_pHandle->nWindow = WindowOf(hWnd);
    m_items.clear();
}

void CWnd::Detach()
{
    m_pHandle->nWindow = 0;
    m_items.clear();
}

int CWnd::GetDlgCtrlID() const
{
    const Window* pWindow = Find(*this);
    return pWindow != nullptr ? pWindow->nID : 0;
}

CWnd* CWnd::GetDlgItem(int nID)
{
    const auto* pDialog = dynamic_cast<const CDialog*>(this);
    const int nControl = pDialog != nullptr ? ControlNumber(*pDialog, nID) : 0;
    if (nControl == 0)
        return nullptr;
    std::unique_ptr<CWnd>& pItem = m_items[nID];
    if (!pItem)
        pItem = std::make_unique<CWnd>();
    if (pItem->m_pHandle->nWindow != nControl)
        pItem->Attach(HwndOf(nControl));
    return pItem.get();
}

void CWnd::SetWindowText(const std::string& strText)
{
    if (Window* pWindow = Find(*this); pWindow != nullptr)
    {
        pWindow->strText = strText;
        pWindow->bSelectedAll = false;
    }
}

std::string CWnd::GetWindowText() const
{
    const Window* pWindow = Find(*this);
    return pWindow != nullptr ? pWindow->strText : std::string();
}

void CWnd::SetFocus()
{
    Window* pWindow = Find(*this);
    if (pWindow == nullptr)
        return;
    if (Window* pDialog = Find(pWindow->nDialog); pDialog != nullptr)
        pDialog->nFocus = m_pHandle->nWindow;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    Window* pWindow = Find(*this);
    if (pWindow == nullptr)
        return FALSE;
    const BOOL bWasDisabled = pWindow->bEnabled ? FALSE : TRUE;
    pWindow->bEnabled = bEnable != FALSE;
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    const Window* pWindow = Find(*this);
    return pWindow != nullptr && pWindow->bEnabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    const Window* pWindow = Find(*this);
    if (pWindow == nullptr || !pWindow->bVisible)
        return FALSE;
    // A control shows while its dialog does.
    const Window* pDialog = Find(pWindow->nDialog);
    return pWindow->nDialog == 0 || (pDialog != nullptr && pDialog->bVisible) ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    return FALSE; // nothing is ever minimised here
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    const Window* pWindow = Find(*this);
    if (pWindow == nullptr || pRect == nullptr)
        return;
    *pRect = pWindow->rect;
    // A control's rectangle is its dialog's client area's, which starts at
    // the dialog's corner (no frame here).
    if (const Window* pDialog = Find(pWindow->nDialog); pDialog != nullptr)
        *pRect = {pRect->left + pDialog->rect.left, pRect->top + pDialog->rect.top,
                  pRect->right + pDialog->rect.left, pRect->bottom + pDialog->rect.top};
}

void CWnd::GetClientRect(CRect* pRect) const
{
    const Window* pWindow = Find(*this);
    if (pWindow == nullptr || pRect == nullptr)
        return;
    *pRect = {0, 0, pWindow->rect.Width(), pWindow->rect.Height()};
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    CRect window;
    if (Find(*this) == nullptr || pRect == nullptr)
        return;
    GetWindowRect(&window);
    *pRect = {pRect->left - window.left, pRect->top - window.top, pRect->right - window.left,
              pRect->bottom - window.top};
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (Window* pWindow = Find(*this); pWindow != nullptr)
        pWindow->rect = rect;
}

void CWnd::Invalidate()
{
    if (Window* pWindow = Find(*this); pWindow != nullptr)
        ++pWindow->nInvalidated;
}

void CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (Find(*this) != nullptr)
        Post(*this, nMessage, wParam, lParam);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (Window* pWindow = Find(*this); pWindow != nullptr)
        pWindow->bAcceptsFiles = bAccept != FALSE;
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage)
    {
    case WM_SYSCOMMAND:
    {
        std::optional<CPoint> ptMenu;
        if (const Window* pWindow = Find(*this); pWindow != nullptr)
            ptMenu = CPoint{pWindow->rect.left, pWindow->rect.top};
        return OwnMenuSysCommand(wParam, ptMenu);
    }
    case WM_SETICON:
    {
        HICON& hSlot = wParam == ICON_BIG ? m_hIconBig : m_hIconSmall;
        return reinterpret_cast<LRESULT>(std::exchange(hSlot, reinterpret_cast<HICON>(lParam)));
    }
    default:
        return 0;
    }
}

BOOL CWnd::IsChecked() const
{
    const Window* pWindow = Find(*this);
    return pWindow != nullptr && pWindow->bChecked ? TRUE : FALSE;
}

void CWnd::SetChecked(BOOL bChecked)
{
    if (Window* pWindow = Find(*this);
        pWindow != nullptr && pWindow->kind == ControlKind::RadioButton)
        pWindow->bChecked = bChecked != FALSE;
}

void CWnd::SelectAll()
{
    if (Window* pWindow = Find(*this); pWindow != nullptr && pWindow->kind == ControlKind::Edit)
        pWindow->bSelectedAll = true;
}

void CWnd::LimitText(int nChars)
{
    if (Window* pWindow = Find(*this); pWindow != nullptr && pWindow->kind == ControlKind::Edit)
        pWindow->nLimit = nChars;
}

CDC* CWnd::GetDC()
{
    auto* pDialog = dynamic_cast<CDialog*>(this);
    if (pDialog == nullptr || !pDialog->m_pState || pDialog->m_pState->bDcOut)
        return nullptr;
    pDialog->m_pState->bDcOut = true;
    pDialog->m_pState->dc.m_hDC = pDialog->m_pState.get();
    return &pDialog->m_pState->dc;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    auto* pDialog = dynamic_cast<CDialog*>(this);
    if (pDialog == nullptr || !pDialog->m_pState || pDC != &pDialog->m_pState->dc)
        return 0;
    pDialog->m_pState->bDcOut = false;
    return 1;
}

CWaitCursor::CWaitCursor() = default;

CWaitCursor::~CWaitCursor() = default;
