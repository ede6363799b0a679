// SPDX-License-Identifier: MIT
// What a window back end owes the dialog API: the one list of it. The dialogs
// in ui/ call the API that platform/window declares; most of it is written
// once, in platform/window, over what a back end supplies. A back end
// (platform/qt on Linux, platform/win32 on Windows, platform/web in the
// browser, platform/null with no window system, for tests) defines
// everything below, each with the duty its line gives, and its main file
// says what it supports and what it does not. Each is an object library that
// a program links by name.
//
// A new back end starts from this list, from platform/null (the smallest
// that implements all of it) and from the tests in tests/ui/dialogs, which
// run on any back end once it has a tests/ui/dialogs/Drive.h of its own (a
// click, typing, the keys, the close box), rather than from link errors.
//
// The declarations stay where the dialogs find them; this header includes
// them all, so that a back end's files need only it.
#pragma once

#include "platform/core/DrawDib.h"
#include "platform/core/MessageBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Menu.h"
#include "platform/window/Resource.h"
#include "platform/window/ScrollView.h"
#include "platform/window/Services.h"
#include "platform/window/WaitCursor.h"
#include "platform/window/WinApp.h"
#include "platform/window/WinDefs.h"
#include "platform/window/Wnd.h"

// The back end's own state, defined in its header (QtWindow.h, Win32Window.h,
// WebWindow.h, NullWindow.h), opaque to everything else:
//   struct CWndHandle    what a CWnd is attached to (a widget, an HWND, an
//                        element of the page), with its control id;
//   struct CDialogState  a dialog's window while it exists: its controls,
//                        its modal loop, its scaled font.
//
// CWnd (Wnd.h), over any window or control the back end made:
//   CWnd(), ~CWnd()              make and drop the handle; a CWnd owns no window
//   GetSafeHwnd, Attach, Detach  the window it stands for, or none
//   GetDlgCtrlID, GetDlgItem     a control's id; the control of an id, or null
//   SetWindowText, GetWindowText a window's or control's text, in UTF-8
//   SetFocus                     the keyboard focus to this window
//   EnableWindow, IsWindowEnabled  grey it out or not; the previous state
//   IsWindowVisible, IsIconic    shown; minimised
//   GetWindowRect, GetClientRect, ScreenToClient, MoveWindow
//                                rectangles in screen or parent pixels
//   Invalidate                   repaint soon (OnPaint then runs)
//   PostMessage                  queue a message for the window's message map
//   DragAcceptFiles              take files dropped on the window (WM_DROPFILES)
//   IsChecked, SetChecked        a check box's or radio button's mark
//                                (clearing a radio group's only mark too)
//   SelectAll, LimitText         an edit field's selection of all its text,
//                                its limit in characters
//   DefWindowProc                what the system does with a message the
//                                message map leaves; a back end that shows
//                                the window menu itself hands WM_SYSCOMMAND to
//                                OwnMenuSysCommand (Wnd.cpp)
//   GetDC, ReleaseDC             a device context to draw into, and back
//
// CDialog (Dialog.h), a dialog built from its template:
//   CDialog(template, parent), ~CDialog()
//   Create                       build the window and its controls, modeless;
//                                set m_units from the template's font
//   DoModal                      the same, then run until EndDialog; its result
//   EndDialog                    end a modal dialog with a result
//   DestroyWindow                take the window and its controls away
//   ScaleFont                    the controls' text at a share of the template
//                                font's size; the dialog units stay
//   TextUnitsAt                  the units of that text, measured (BaseUnits
//                                at 100)
//
// CMenu::TrackPopupMenu (Menu.h)  show the window menu at a point and return
//                                the chosen command (0: none). Every entry,
//                                the system's included, keeps a letter of its
//                                own.
// CScrollView (ScrollView.h)     SetScrollSizes, GetScrollPosition,
//                                ScrollToPosition, GetVisibleSize: a scrolled
//                                area inside a dialog, in pixels
// CWaitCursor (WaitCursor.h)     the wait cursor (the page: its busy state)
//                                while it lives
// CWinApp::ParseCommandLine (WinApp.h)  the file to open at start, from the
//                                system's command line
//
// Free functions:
//   AfxWinMain (WinApp.h)        start the system's window side, install the
//                                services below, run the application, return
//                                its exit code
//   AfxSetAppIdentity (WinApp.h) the version and desktop name the system shows
//   AfxLoadIcon, DrawIcon (Resource.h)  the program's icon, and drawing it
//   GetSystemMetrics (WinDefs.h) the system's sizes (the Win32 back end
//                                passes the system's own on)
//   SystemFileDialogService (FileDialog.h)  the system's open and save
//                                dialogs; they show the folder they are given
//                                (the rule of which folder is CFileDialog's)
//
// Services, installed by AfxWinMain for the run through one CServiceScope
// (Services.h), which puts back what was there before:
//   CMessageBoxService (platform/core/MessageBox.h)  a box, waiting for its
//                                answer (the page: without holding the page)
//   CDrawDibService (platform/core/DrawDib.h)  DrawPart, its one drawing
//                                call: a part of a bitmap stretched by
//                                nearest neighbour (DibStretch.h), never
//                                smoothed; Draw, the whole, is made of it
//   CFileDialogService (FileDialog.h)  SystemFileDialogService
