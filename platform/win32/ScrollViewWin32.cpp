// SPDX-License-Identifier: MIT
// The view keeps nothing of its own: the drawing's size and the scroll
// position are the scroll bars' range and position, which the system holds.
#include "platform/win32/ScrollViewWin32.h"

#include <algorithm>

#include "platform/core/PathWin32.h"
#include "platform/win32/Win32Window.h"
#include "platform/window/ScrollView.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

namespace
{
constexpr int kLine = 32; // pixels a scroll-bar arrow or arrow key moves

// The ground around and between the pictures, the same on every back end.
COLORREF Ground()
{
    return RGB(64, 64, 64);
}

SCROLLINFO ScrollInfo(UINT fMask)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = fMask;
    return info;
}

// The drawing's size along one bar: its range's end + 1.
int TotalOf(HWND hWnd, int nBar)
{
    SCROLLINFO info = ScrollInfo(SIF_RANGE);
    if (!::GetScrollInfo(hWnd, nBar, &info))
        return 0;
    return info.nMax + 1;
}

int PositionOf(HWND hWnd, int nBar)
{
    SCROLLINFO info = ScrollInfo(SIF_POS);
    return ::GetScrollInfo(hWnd, nBar, &info) ? info.nPos : 0;
}

// Sets a bar's range and page from the drawing's size and the client's; the
// system keeps the position within them (and hides a bar that is not needed).
void SetBar(HWND hWnd, int nBar, int nTotal, int nPage)
{
    SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE);
    info.nMin = 0;
    info.nMax = std::max(nTotal, 1) - 1;
    info.nPage = static_cast<UINT>(std::max(nPage, 0));
    ::SetScrollInfo(hWnd, nBar, &info, TRUE);
}

void UpdateBars(HWND hWnd, int cx, int cy)
{
    // Twice: a bar that appears narrows the client for the other.
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        RECT rect;
        ::GetClientRect(hWnd, &rect);
        SetBar(hWnd, SB_HORZ, cx, rect.right);
        SetBar(hWnd, SB_VERT, cy, rect.bottom);
    }
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

void ScrollTo(HWND hWnd, int nBar, int nPos)
{
    SCROLLINFO info = ScrollInfo(SIF_POS);
    info.nPos = nPos;
    ::SetScrollInfo(hWnd, nBar, &info, TRUE);
    ::InvalidateRect(hWnd, nullptr, FALSE);
}

void OnScroll(HWND hWnd, int nBar, WORD nCode)
{
    SCROLLINFO info = ScrollInfo(SIF_ALL);
    if (!::GetScrollInfo(hWnd, nBar, &info))
        return;
    int nPos = info.nPos;
    switch (nCode)
    {
    case SB_LINEUP:
        nPos -= kLine;
        break;
    case SB_LINEDOWN:
        nPos += kLine;
        break;
    case SB_PAGEUP:
        nPos -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        nPos += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nPos = info.nTrackPos; // 32 bits, unlike the message's own
        break;
    case SB_TOP:
        nPos = info.nMin;
        break;
    case SB_BOTTOM:
        nPos = info.nMax;
        break;
    default:
        return;
    }
    ScrollTo(hWnd, nBar, nPos);
}

// The dialog that holds the view, to hear of it.
CDialog* DialogOf(HWND hWnd)
{
    const HWND hParent = ::GetParent(hWnd);
    return hParent != nullptr ? reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hParent, DWLP_USER))
                              : nullptr;
}

void Notify(HWND hWnd, const ViewNotify& notify)
{
    if (CDialog* pDialog = DialogOf(hWnd); pDialog != nullptr && pDialog->m_pState)
        pDialog->SendMessage(WM_VIEWNOTIFY, static_cast<WPARAM>(::GetDlgCtrlID(hWnd)),
                             reinterpret_cast<LPARAM>(&notify));
}

UINT KeyFlags()
{
    UINT nFlags = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        nFlags |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= MK_SHIFT;
    return nFlags;
}

CPoint DrawingPoint(HWND hWnd, int x, int y)
{
    return {x + PositionOf(hWnd, SB_HORZ), y + PositionOf(hWnd, SB_VERT)};
}

// Paints through a bitmap of the client's size, so that the ground and the
// pictures reach the screen at once, without flicker as it scrolls.
void Paint(HWND hWnd)
{
    PAINTSTRUCT paint;
    const WIN32_HDC hDC = ::BeginPaint(hWnd, &paint);
    RECT rect;
    ::GetClientRect(hWnd, &rect);
    const WIN32_HDC hMemory = ::CreateCompatibleDC(hDC);
    const HBITMAP hBitmap =
        ::CreateCompatibleBitmap(hDC, std::max<int>(rect.right, 1), std::max<int>(rect.bottom, 1));
    if (hMemory != nullptr && hBitmap != nullptr)
    {
        const HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        const HBRUSH hGround = ::CreateSolidBrush(Ground());
        ::FillRect(hMemory, &rect, hGround);
        ::DeleteObject(hGround);
        CDC dc(hMemory);
        const int x = PositionOf(hWnd, SB_HORZ), y = PositionOf(hWnd, SB_VERT);
        ViewNotify notify;
        notify.nEvent = ViewEvent::Draw;
        notify.pDC = &dc;
        notify.rectVisible = {x, y, x + rect.right, y + rect.bottom};
        Notify(hWnd, notify);
        ::BitBlt(hDC, 0, 0, rect.right, rect.bottom, hMemory, 0, 0, SRCCOPY);
        ::SelectObject(hMemory, hOld);
    }
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    if (hMemory != nullptr)
        ::DeleteDC(hMemory);
    ::EndPaint(hWnd, &paint);
}

LRESULT CALLBACK ViewProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage)
    {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting covers it all
    case WM_SIZE:
        UpdateBars(hWnd, TotalOf(hWnd, SB_HORZ), TotalOf(hWnd, SB_VERT));
        return 0;
    case WM_HSCROLL:
        OnScroll(hWnd, SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(hWnd, SB_VERT, LOWORD(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Arrows and characters are the view's; Tab, Enter and Esc stay the dialog's.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        ::SetFocus(hWnd);
        return 0;
    case WM_MOUSEMOVE:
    {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hWnd;
        ::TrackMouseEvent(&track);
        ViewNotify notify;
        notify.nEvent = ViewEvent::MouseMove;
        notify.pt = DrawingPoint(hWnd, static_cast<short>(LOWORD(lParam)),
                                 static_cast<short>(HIWORD(lParam)));
        Notify(hWnd, notify);
        return 0;
    }
    case WM_MOUSELEAVE:
    {
        ViewNotify notify;
        notify.nEvent = ViewEvent::MouseLeave;
        Notify(hWnd, notify);
        return 0;
    }
    case WM_MOUSEWHEEL:
    {
        const int nDelta = static_cast<short>(HIWORD(wParam));
        if ((LOWORD(wParam) & MK_CONTROL) == 0)
        {
            // Without Ctrl the wheel scrolls: three lines a notch.
            ScrollTo(hWnd, SB_VERT, PositionOf(hWnd, SB_VERT) - nDelta * 3 * kLine / WHEEL_DELTA);
            return 0;
        }
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(hWnd, &pt);
        ViewNotify notify;
        notify.nEvent = ViewEvent::ZoomWheel;
        notify.pt = DrawingPoint(hWnd, pt.x, pt.y);
        notify.nDelta = nDelta;
        Notify(hWnd, notify);
        return 0;
    }
    case WM_KEYDOWN:
    {
        // The arrow and page keys scroll, as the bars' arrows and troughs do;
        // the rest is the dialog's.
        struct ScrollKey
        {
            WPARAM nKey;
            int nBar;
            WORD nCode;
        };
        static constexpr ScrollKey kScrollKeys[] = {
            {VK_LEFT, SB_HORZ, SB_LINEUP},  {VK_RIGHT, SB_HORZ, SB_LINEDOWN},
            {VK_UP, SB_VERT, SB_LINEUP},    {VK_DOWN, SB_VERT, SB_LINEDOWN},
            {VK_PRIOR, SB_VERT, SB_PAGEUP}, {VK_NEXT, SB_VERT, SB_PAGEDOWN}};
        for (const ScrollKey& key : kScrollKeys)
            if (key.nKey == wParam)
            {
                OnScroll(hWnd, key.nBar, key.nCode);
                return 0;
            }
        ViewNotify notify;
        notify.nEvent = ViewEvent::KeyDown;
        notify.nKey = static_cast<UINT>(wParam);
        notify.nFlags = KeyFlags();
        Notify(hWnd, notify);
        return 0;
    }
    default:
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
}
} // namespace

namespace platform::win32
{
void RegisterScrollViewClass()
{
    static std::wstring wstrClass;
    static const bool bRegistered = []
    {
        WideFromUtf8(kScrollViewClass, wstrClass);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ViewProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        constexpr WORD kArrowCursor = 32512; // IDC_ARROW
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
        wc.lpszClassName = wstrClass.c_str();
        return ::RegisterClassExW(&wc) != 0;
    }();
    (void)bRegistered;
}
} // namespace platform::win32

void CScrollView::SetScrollSizes(LONG cx, LONG cy)
{
    if (GetSafeHwnd() != nullptr)
        UpdateBars(GetSafeHwnd(), cx, cy);
}

CPoint CScrollView::GetScrollPosition() const
{
    if (GetSafeHwnd() == nullptr)
        return {};
    return {PositionOf(GetSafeHwnd(), SB_HORZ), PositionOf(GetSafeHwnd(), SB_VERT)};
}

void CScrollView::ScrollToPosition(CPoint pt)
{
    if (GetSafeHwnd() == nullptr)
        return;
    ScrollTo(GetSafeHwnd(), SB_HORZ, pt.x);
    ScrollTo(GetSafeHwnd(), SB_VERT, pt.y);
}

CPoint CScrollView::GetVisibleSize() const
{
    RECT rect{};
    if (GetSafeHwnd() != nullptr)
        ::GetClientRect(GetSafeHwnd(), &rect);
    return {rect.right, rect.bottom};
}
