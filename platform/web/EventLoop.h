// SPDX-License-Identifier: MIT
// The program's event loop in the page. The program runs on as if it had
// the machine to itself; where it waits for the user (a modal dialog, a box,
// a menu, a file chooser) it takes the page's events one at a time, and the
// page runs on meanwhile (the wait gives the browser back its turn).
#pragma once

#include "platform/window/Dialog.h"

namespace platform::web
{
// Dialogs that receive the page's events while their window exists.
void RegisterDialog(int nElement, CDialog& dlg);
void UnregisterDialog(int nElement);

// Waits for the next event (a posted message first) and hands it on.
void PumpEvent();
// Pumps events until the page's job (a box, a menu, a chooser) is done.
void WaitForJob(int nJob);

// A message sent later, once what runs now has returned; dropped when the
// window is gone by then or the CWnd is.
void PostToWindow(CWnd& wnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
void ForgetWindow(const CWnd& wnd);
} // namespace platform::web
