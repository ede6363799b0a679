// SPDX-License-Identifier: MIT
// The page's side of the window handles: an HWND is the handle of an element
// of the page (platform/web/Dom.h), and an HDC the canvas drawing goes to.
#pragma once

#include <cstdint>

#include "platform/core/Dc.h"
#include "platform/window/Dialog.h"
#include "platform/window/Wnd.h"

struct CWndHandle
{
    int nElement = 0;
};

// What a device context draws on: a canvas of the page.
struct WebCanvas
{
    int nCanvas = 0;
};

struct CDialogState
{
    int nElement = 0;
    bool bModal = false;
    // Drawing through GetDC lands on the dialog's surface, a canvas above
    // its controls, and stays until painting erases it.
    WebCanvas surface;
    CDC dc;
    bool bDcOut = false;
};

inline HWND HwndOf(int nElement)
{
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(nElement));
}
inline int ElementOf(HWND hWnd)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(hWnd));
}
inline int ElementOf(const CWnd& wnd)
{
    return ElementOf(wnd.GetSafeHwnd());
}
