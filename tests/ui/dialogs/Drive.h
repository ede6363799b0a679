// SPDX-License-Identifier: MIT
// What a user does to a dialog, on whichever back end the test program is
// linked with: the tests in this folder run on Qt's offscreen platform
// (ui_tests, DriveQt.cpp) and on the back end with no window system
// (ui_null_tests, natively and under node; null/DriveNull.cpp). What they
// read back (texts, checks, enabled states, boxes) goes through the dialog
// API and the box recorder, the same on both.
#pragma once

#include <functional>
#include <string>

#include "platform/window/Dialog.h"

namespace drive
{
// A push or radio button clicked.
void Click(CDialog& dlg, int nID);
// An edit field's whole text typed over.
void Type(CDialog& dlg, int nID, const std::string& strText);
// Keys pressed in the control with the focus.
void PressEnter(CDialog& dlg);
void PressEscape(CDialog& dlg);
void PressTab(CDialog& dlg);
// The close box of the window's frame.
void CloseBox(CDialog& dlg);
// The id of the control with the focus, 0 for none.
int FocusId(CDialog& dlg);
// The selected text of the edit field with the focus, empty for none.
std::string SelectedText(CDialog& dlg);
// Runs a step once the next modal dialog is running.
void WhenModal(std::function<void()> step);
// Lets what the dialogs posted arrive.
void Settle();
} // namespace drive
