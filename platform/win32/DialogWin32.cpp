// SPDX-License-Identifier: MIT
// Dialogs over Win32: the template becomes an in-memory DLGTEMPLATE that the
// system's dialog manager builds and runs; its dialog procedure hands the
// messages of the message map to the dialog.
#include "platform/window/Dialog.h"

#include <vector>

#include "platform/core/PathWin32.h"
#include "platform/win32/DialogTemplateWin32.h"
#include "platform/win32/ScrollViewWin32.h"
#include "platform/win32/Win32Window.h"
#include "platform/window/DropFiles.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

namespace
{
// The dialog units of the dialog's font, as the dialog manager has them.
DialogBaseUnits BaseUnitsOf(HWND hWnd)
{
    RECT rect = {0, 0, 4, 8};
    ::MapDialogRect(hWnd, &rect);
    return {rect.right, rect.bottom};
}

// The system's window menu keeps what Windows shows for the window's frame:
// Move and Close, with Restore, Size, Minimize and Maximize only where the
// frame has them. Entries a system adds beyond Windows' own (Wine's "About
// Wine") go, as do the separators left at an end or doubled: every letter
// then chooses one entry, ours included (Wine takes the first entry with the
// letter, even a greyed one).
void TrimSystemMenu(HMENU hMenu, DWORD dwStyle)
{
    const auto keeps = [dwStyle](UINT nID)
    {
        switch (nID)
        {
        case SC_MOVE:
        case SC_CLOSE:
            return true;
        case SC_SIZE:
            return (dwStyle & WS_THICKFRAME) != 0;
        case SC_MINIMIZE:
            return (dwStyle & WS_MINIMIZEBOX) != 0;
        case SC_MAXIMIZE:
            return (dwStyle & WS_MAXIMIZEBOX) != 0;
        case SC_RESTORE:
            return (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        default:
            return false;
        }
    };
    for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; --i)
    {
        const UINT nState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((nState & MF_SEPARATOR) == 0 && !keeps(::GetMenuItemID(hMenu, i)))
            ::DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    bool bAfterSeparator = true; // the start counts as one
    for (int i = 0; i < ::GetMenuItemCount(hMenu);)
    {
        const bool bSeparator =
            (::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        const bool bLast = i + 1 == ::GetMenuItemCount(hMenu);
        if (bSeparator && (bAfterSeparator || bLast))
        {
            ::DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
            continue;
        }
        bAfterSeparator = bSeparator;
        ++i;
    }
}

// The window menu: the system's, trimmed, then the dialog's own items beyond
// the default one (the system's menu has Close already).
void AddSystemMenuItems(CDialog& dlg)
{
    const HMENU hMenu = ::GetSystemMenu(dlg.GetSafeHwnd(), FALSE);
    if (hMenu == nullptr || !dlg.m_pSystemMenu)
        return;
    TrimSystemMenu(hMenu, static_cast<DWORD>(::GetWindowLongW(dlg.GetSafeHwnd(), GWL_STYLE)));
    const std::size_t nDefault = CMenu::SystemMenuDefault().m_items.size();
    const auto& items = dlg.m_pSystemMenu->m_items;
    for (std::size_t i = nDefault; i < items.size(); ++i)
    {
        std::wstring wstrText;
        WideFromUtf8(items[i].strText, wstrText);
        ::AppendMenuW(hMenu, items[i].nFlags, items[i].nID,
                      (items[i].nFlags & MF_SEPARATOR) != 0 ? nullptr : wstrText.c_str());
    }
}

// Hands a message to the message map; false when the dialog manager is to
// process it (the map has no handler, or the handler asked for the default).
bool Dispatch(CDialog& dlg, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    CDialogState& state = *dlg.m_pState;
    const UINT nOuter = state.nDispatching;
    const bool bOuterDefault = state.bDefault;
    state.nDispatching = nMessage;
    state.bDefault = false;
    const bool bHandled = dlg.DispatchMapped(nMessage, wParam, lParam, lResult);
    const bool bDefault = state.bDefault;
    state.nDispatching = nOuter;
    state.bDefault = bOuterDefault;
    return bHandled && !bDefault;
}

// The files of a drop, as the handler reads them.
DropFiles FilesOf(WIN32_HDROP hDrop)
{
    DropFiles drop;
    const UINT nFiles = ::DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nFiles; ++i)
    {
        std::wstring wstr(::DragQueryFileW(hDrop, i, nullptr, 0) + 1, L'\0');
        wstr.resize(::DragQueryFileW(hDrop, i, wstr.data(), static_cast<UINT>(wstr.size())));
        drop.files.push_back(Utf8FromWide(wstr));
    }
    return drop;
}

INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_INITDIALOG)
    {
        auto* pDialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        pDialog->m_pState->hWnd = hWnd;
        pDialog->Attach(hWnd);
        pDialog->m_units = BaseUnitsOf(hWnd);
        if ((pDialog->m_template.dwStyle & WS_SYSMENU) != 0)
            pDialog->m_pSystemMenu = std::make_unique<CMenu>(CMenu::SystemMenuDefault());
        const BOOL bSetFocus = pDialog->OnInitDialog();
        AddSystemMenuItems(*pDialog);
        return bSetFocus;
    }
    auto* pDialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    if (pDialog == nullptr || !pDialog->m_pState)
        return FALSE;
    CDialog& dlg = *pDialog;
    LRESULT lResult = 0;
    switch (nMessage)
    {
    case WM_COMMAND:
        // Clicks and commands; an edit field's notifications are not commands.
        if (HIWORD(wParam) > 1)
            return FALSE;
        dlg.SendMessage(WM_COMMAND, LOWORD(wParam), lParam);
        return TRUE;
    case WM_HELP:
        dlg.SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    case WM_SYSCOMMAND:
    case WM_CLOSE:
        return Dispatch(dlg, nMessage, wParam, lParam, lResult) ? TRUE : FALSE;
    case WM_SIZE:
    case WM_LBUTTONDBLCLK:
        return dlg.DispatchMapped(nMessage, wParam, lParam, lResult) ? TRUE : FALSE;
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        dlg.m_pState->pPaint = &paint;
        const bool bHandled = Dispatch(dlg, nMessage, wParam, lParam, lResult);
        dlg.m_pState->pPaint = nullptr;
        return bHandled ? TRUE : FALSE;
    }
    case WM_QUERYDRAGICON:
        if (!dlg.DispatchMapped(nMessage, wParam, lParam, lResult))
            return FALSE;
        ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, lResult);
        return TRUE;
    case WM_DROPFILES:
    {
        const auto hDrop = reinterpret_cast<WIN32_HDROP>(wParam);
        const DropFiles drop = FilesOf(hDrop);
        ::DragFinish(hDrop);
        dlg.DispatchMapped(nMessage, reinterpret_cast<WPARAM>(&drop), 0, lResult);
        return TRUE;
    }
    case WM_CONTEXTMENU:
    {
        // The window menu, where the Qt window shows it too: a right click on
        // the dialog, or Shift+F10 (then at the dialog's corner).
        if (reinterpret_cast<HWND>(wParam) != hWnd)
            return FALSE;
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1)
        {
            pt = {0, 0};
            ::ClientToScreen(hWnd, &pt);
        }
        const UINT nID = static_cast<UINT>(::TrackPopupMenu(::GetSystemMenu(hWnd, FALSE),
                                                            TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x,
                                                            pt.y, 0, hWnd, nullptr));
        if (nID != 0)
            ::SendMessageW(hWnd, WM_SYSCOMMAND, nID, 0);
        return TRUE;
    }
    case WM_NCDESTROY:
        dlg.m_pState->hWnd = nullptr;
        dlg.Detach();
        return FALSE;
    default:
        if (nMessage >= WM_APP && nMessage <= 0xBFFF)
        {
            dlg.DispatchMapped(nMessage, wParam, lParam, lResult);
            ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, lResult);
            return TRUE;
        }
        return FALSE;
    }
}

HWND OwnerHwnd(const CDialog& dlg)
{
    const CWnd* pOwner = dlg.OwnerWnd();
    return pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
}
} // namespace

CDialog::CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd)
    : m_template(dlgTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

BOOL CDialog::Create()
{
    if (m_pState)
        return FALSE;
    m_nModalResult = -1;
    platform::win32::RegisterScrollViewClass();
    m_pState = std::make_unique<CDialogState>();
    const std::vector<std::uint16_t> words = platform::win32::DialogTemplateWords(m_template);
    const HWND hWnd = ::CreateDialogIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
        OwnerHwnd(*this), DialogProc, reinterpret_cast<LPARAM>(this));
    if (hWnd == nullptr)
    {
        DestroyWindow();
        return FALSE;
    }
    if (m_nModalResult != -1)
    {
        DestroyWindow(); // ended while it was being set up
        return TRUE;
    }
    ::ShowWindow(hWnd, SW_SHOW);
    return TRUE;
}

int CDialog::DoModal()
{
    if (m_pState)
        return -1;
    m_nModalResult = -1;
    platform::win32::RegisterScrollViewClass();
    m_pState = std::make_unique<CDialogState>();
    m_pState->bModal = true;
    const std::vector<std::uint16_t> words = platform::win32::DialogTemplateWords(m_template);
    const INT_PTR nResult = ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
        OwnerHwnd(*this), DialogProc, reinterpret_cast<LPARAM>(this));
    // -1: the system could not make the window.
    if (nResult == -1)
        m_nModalResult = -1;
    const int nModalResult = m_nModalResult;
    DestroyWindow();
    return nModalResult;
}

void CDialog::DestroyWindow()
{
    if (m_pState && m_pState->hWnd != nullptr && !m_pState->bModal)
        ::DestroyWindow(m_pState->hWnd);
    // The controls that used the scaled font are gone with the window.
    if (m_pState && m_pState->pScaledFont != nullptr)
        ::DeleteObject(static_cast<HFONT>(m_pState->pScaledFont));
    Detach();
    m_pSystemMenu.reset();
    m_pState.reset();
}

namespace
{
// The template's font at nPercent % of its size, as a font description;
// false while the dialog has no font.
bool ScaledLogFont(CDialogState& state, int nPercent, LOGFONTW& logFont)
{
    if (state.pTemplateFont == nullptr)
        state.pTemplateFont = reinterpret_cast<void*>(::SendMessageW(state.hWnd, WM_GETFONT, 0, 0));
    if (state.pTemplateFont == nullptr ||
        ::GetObjectW(static_cast<HFONT>(state.pTemplateFont), sizeof logFont, &logFont) == 0)
        return false;
    const LONG nHeight = ::MulDiv(logFont.lfHeight, nPercent, 100);
    logFont.lfHeight = nHeight != 0 ? nHeight : logFont.lfHeight;
    logFont.lfWidth = 0;
    return true;
}
} // namespace

DialogBaseUnits CDialog::TextUnitsAt(int nPercent) const
{
    LOGFONTW logFont{};
    if (nPercent == 100 || nPercent <= 0 || !m_pState || m_pState->hWnd == nullptr ||
        !ScaledLogFont(*m_pState, nPercent, logFont))
        return m_units;
    const HFONT hFont = ::CreateFontIndirectW(&logFont);
    const auto hDC = ::GetDC(m_pState->hWnd);
    DialogBaseUnits units = m_units;
    if (hFont != nullptr && hDC != nullptr)
    {
        // As the dialog manager measures its font: the letters' average
        // width, rounded, and the font's height.
        const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        TEXTMETRICW metrics{};
        SIZE size{};
        static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        if (::GetTextMetricsW(hDC, &metrics) != 0 &&
            ::GetTextExtentPoint32W(hDC, kLetters, 52, &size) != 0)
            units = {(size.cx / 26 + 1) / 2, metrics.tmHeight};
        ::SelectObject(hDC, hOld);
    }
    if (hDC != nullptr)
        ::ReleaseDC(m_pState->hWnd, hDC);
    if (hFont != nullptr)
        ::DeleteObject(hFont);
    return units;
}

void CDialog::ScaleFont(int nPercent)
{
    if (!m_pState || m_pState->hWnd == nullptr || nPercent <= 0)
        return;
    CDialogState& state = *m_pState;
    const HWND hWnd = state.hWnd;
    LOGFONTW logFont{};
    if (!ScaledLogFont(state, nPercent, logFont))
        return;
    HFONT hFont = static_cast<HFONT>(state.pTemplateFont);
    if (nPercent != 100)
    {
        hFont = ::CreateFontIndirectW(&logFont);
        if (hFont == nullptr)
            return;
    }
    // The controls only: the dialog's own font is the one its units come from.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    // The old scaled font, which no control uses any more.
    if (state.pScaledFont != nullptr)
        ::DeleteObject(static_cast<HFONT>(state.pScaledFont));
    state.pScaledFont = hFont != state.pTemplateFont ? hFont : nullptr;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (!m_pState || m_pState->hWnd == nullptr)
        return;
    if (m_pState->bModal)
        ::EndDialog(m_pState->hWnd, nResult);
    else
        ::ShowWindow(m_pState->hWnd, SW_HIDE);
}
