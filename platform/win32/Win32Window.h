// SPDX-License-Identifier: MIT
// The Win32 side of the window handles: an HWND is the system's window, and a
// dialog's state is what its dialog procedure needs. For the Win32 back end
// and its tests.
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/Wnd.h"

struct CWndHandle
{
    HWND hWnd = nullptr;
};

struct CDialogState
{
    HWND hWnd = nullptr;
    bool bModal = false;
    // The message the dialog procedure is handing to the message map now:
    // asked for meanwhile, its default processing is left to the dialog
    // manager (bDefault), which does it once the handler has returned.
    UINT nDispatching = 0;
    bool bDefault = false;
    // The painting of the WM_PAINT being handled (GetDC/ReleaseDC within it).
    void* pPaint = nullptr;
    CDC dc;
    // The font the dialog manager made from the template, and the scaled
    // one ScaleFont made (an HFONT the dialog deletes with its window).
    void* pTemplateFont = nullptr;
    void* pScaledFont = nullptr;
};
