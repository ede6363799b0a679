// SPDX-License-Identifier: MIT
// Windows over Win32: a CWnd names a system window; its controls are the
// dialog's child windows, found by id.
#include "platform/window/Wnd.h"

#include "platform/core/PathWin32.h"
#include "platform/win32/Win32Window.h"
#include "platform/window/WaitCursor.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

namespace
{
CDialogState* DialogStateOf(CWnd& wnd)
{
    auto* pDialog = dynamic_cast<CDialog*>(&wnd);
    return pDialog != nullptr ? pDialog->m_pState.get() : nullptr;
}

// The messages the dialog procedure hands to the message map.
bool IsDispatched(UINT nMessage)
{
    return nMessage == WM_SYSCOMMAND || nMessage == WM_CLOSE || nMessage == WM_PAINT;
}
} // namespace

CWnd::CWnd() : m_pHandle(std::make_unique<CWndHandle>()) {}

CWnd::~CWnd() = default;

HWND CWnd::GetSafeHwnd() const
{
    return m_pHandle->hWnd != nullptr && ::IsWindow(m_pHandle->hWnd) ? m_pHandle->hWnd : nullptr;
}

void CWnd::Attach(HWND hWnd)
{
    m_pHandle->hWnd = hWnd;
    m_items.clear();
}

void CWnd::Detach()
{
    m_pHandle->hWnd = nullptr;
    m_items.clear();
}

int CWnd::GetDlgCtrlID() const
{
    const HWND hWnd = GetSafeHwnd();
    // Ids are 16-bit in a template: IDC_STATIC (-1) reads back as 0xFFFF.
    return hWnd != nullptr ? static_cast<short>(::GetDlgCtrlID(hWnd)) : 0;
}

CWnd* CWnd::GetDlgItem(int nID)
{
    const HWND hWnd = GetSafeHwnd();
    const HWND hControl = hWnd != nullptr ? ::GetDlgItem(hWnd, nID) : nullptr;
    if (hControl == nullptr)
        return nullptr;
    std::unique_ptr<CWnd>& pItem = m_items[nID];
    if (!pItem)
        pItem = std::make_unique<CWnd>();
    if (pItem->GetSafeHwnd() != hControl)
        pItem->Attach(hControl);
    return pItem.get();
}

void CWnd::SetWindowText(const std::string& strText)
{
    std::wstring wstr;
    if (GetSafeHwnd() != nullptr && WideFromUtf8(strText, wstr))
        ::SetWindowTextW(GetSafeHwnd(), wstr.c_str());
}

std::string CWnd::GetWindowText() const
{
    const HWND hWnd = GetSafeHwnd();
    if (hWnd == nullptr)
        return {};
    std::wstring wstr(static_cast<std::size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    wstr.resize(static_cast<std::size_t>(
        ::GetWindowTextW(hWnd, wstr.data(), static_cast<int>(wstr.size()))));
    return Utf8FromWide(wstr);
}

void CWnd::SetFocus()
{
    if (GetSafeHwnd() != nullptr)
        ::SetFocus(GetSafeHwnd());
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return GetSafeHwnd() != nullptr ? ::EnableWindow(GetSafeHwnd(), bEnable) : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return GetSafeHwnd() != nullptr ? ::IsWindowEnabled(GetSafeHwnd()) : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return GetSafeHwnd() != nullptr ? ::IsWindowVisible(GetSafeHwnd()) : FALSE;
}

BOOL CWnd::IsIconic() const
{
    return GetSafeHwnd() != nullptr ? ::IsIconic(GetSafeHwnd()) : FALSE;
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    RECT rect;
    if (GetSafeHwnd() == nullptr || pRect == nullptr || !::GetWindowRect(GetSafeHwnd(), &rect))
        return;
    *pRect = {rect.left, rect.top, rect.right, rect.bottom};
}

void CWnd::GetClientRect(CRect* pRect) const
{
    RECT rect;
    if (GetSafeHwnd() == nullptr || pRect == nullptr || !::GetClientRect(GetSafeHwnd(), &rect))
        return;
    *pRect = {rect.left, rect.top, rect.right, rect.bottom};
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    if (GetSafeHwnd() == nullptr || pRect == nullptr)
        return;
    POINT points[2] = {{pRect->left, pRect->top}, {pRect->right, pRect->bottom}};
    ::MapWindowPoints(HWND_DESKTOP, GetSafeHwnd(), points, 2);
    *pRect = {points[0].x, points[0].y, points[1].x, points[1].y};
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (GetSafeHwnd() != nullptr)
        ::MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CWnd::Invalidate()
{
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

void CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The system drops the message with the window.
    if (GetSafeHwnd() != nullptr)
        ::PostMessageW(GetSafeHwnd(), nMessage, wParam, lParam);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (GetSafeHwnd() != nullptr)
        ::DragAcceptFiles(GetSafeHwnd(), bAccept);
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = GetSafeHwnd();
    if (hWnd == nullptr)
        return 0;
    CDialogState* pState = DialogStateOf(*this);
    if (nMessage == WM_SETICON)
    {
        const auto hIcon = reinterpret_cast<HICON>(lParam);
        (wParam == ICON_BIG ? m_hIconBig : m_hIconSmall) = hIcon;
        return ::SendMessageW(hWnd, WM_SETICON, wParam, lParam);
    }
    if (pState != nullptr && IsDispatched(nMessage))
    {
        // Asked for by a handler the dialog procedure runs: the dialog
        // manager does it when the handler returns.
        if (pState->nDispatching == nMessage)
        {
            pState->bDefault = true;
            return 0;
        }
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
    return ::SendMessageW(hWnd, nMessage, wParam, lParam);
}

// The controls are the system's: their own messages drive them.
BOOL CWnd::IsChecked() const
{
    const HWND hWnd = GetSafeHwnd();
    return hWnd != nullptr && ::SendMessageW(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
}

void CWnd::SetChecked(BOOL bChecked)
{
    if (const HWND hWnd = GetSafeHwnd(); hWnd != nullptr)
        ::SendMessageW(hWnd, BM_SETCHECK, bChecked != FALSE ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CWnd::SelectAll()
{
    if (const HWND hWnd = GetSafeHwnd(); hWnd != nullptr)
        ::SendMessageW(hWnd, EM_SETSEL, 0, -1);
}

void CWnd::LimitText(int nChars)
{
    if (const HWND hWnd = GetSafeHwnd(); hWnd != nullptr)
        ::SendMessageW(hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

CDC* CWnd::GetDC()
{
    CDialogState* pState = DialogStateOf(*this);
    if (pState == nullptr || pState->dc.m_hDC != nullptr || GetSafeHwnd() == nullptr)
        return nullptr;
    auto* pPaint = static_cast<PAINTSTRUCT*>(pState->pPaint);
    const WIN32_HDC hDC =
        pPaint != nullptr ? ::BeginPaint(GetSafeHwnd(), pPaint) : ::GetDC(GetSafeHwnd());
    if (hDC == nullptr)
        return nullptr;
    pState->dc.m_hDC = hDC;
    return &pState->dc;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    CDialogState* pState = DialogStateOf(*this);
    if (pState == nullptr || pDC != &pState->dc || pDC->m_hDC == nullptr)
        return 0;
    if (auto* pPaint = static_cast<PAINTSTRUCT*>(pState->pPaint); pPaint != nullptr)
        ::EndPaint(GetSafeHwnd(), pPaint);
    else
        ::ReleaseDC(GetSafeHwnd(), static_cast<WIN32_HDC>(pDC->m_hDC));
    pDC->m_hDC = nullptr;
    return 1;
}

namespace
{
// The cursor before the outermost wait cursor, and how many are alive.
HCURSOR g_hCursorBeforeWait = nullptr;
int g_nWaitCursors = 0;
} // namespace

CWaitCursor::CWaitCursor()
{
    constexpr WORD kWaitCursor = 32514; // IDC_WAIT
    const HCURSOR hBefore = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(kWaitCursor)));
    if (g_nWaitCursors++ == 0)
        g_hCursorBeforeWait = hBefore;
}

CWaitCursor::~CWaitCursor()
{
    if (--g_nWaitCursors == 0)
        ::SetCursor(g_hCursorBeforeWait);
}
