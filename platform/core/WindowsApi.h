// SPDX-License-Identifier: MIT
// The system's own headers, for the Win32 half of the platform only (the
// *Win32.cpp files): never include this from a header of ours, and include
// it after our headers (its macros would take their names).
//
// Our platform layer has names of its own that <windows.h> has too, with
// other types: they are renamed while it is read (the system's become
// WIN32_DWORD, WIN32_HDC, ...), so that both can be seen in one file. Every
// system header goes in here, inside the renaming: one read after it would
// declare the clashing names again.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define DWORD WIN32_DWORD
#define LONG WIN32_LONG
#define HDC WIN32_HDC
#define HDROP WIN32_HDROP
#define BITMAPFILEHEADER WIN32_BITMAPFILEHEADER
#define BITMAPINFOHEADER WIN32_BITMAPINFOHEADER
#define RGBQUAD WIN32_RGBQUAD
// (ours are C++ functions of the same signature)
#define MulDiv WIN32_MulDiv
#define GetSystemMetrics WIN32_GetSystemMetrics
#include <windows.h>
// (after <windows.h>, which they need)
#include <commdlg.h>
#include <shellapi.h>
#undef DWORD
#undef LONG
#undef HDC
#undef HDROP
#undef BITMAPFILEHEADER
#undef BITMAPINFOHEADER
#undef RGBQUAD
#undef MulDiv
#undef GetSystemMetrics

// The character-set macros that would rename our own members and functions
// (CWnd::MessageBox, CMenu::AppendMenu, ...): the wide calls are named in full.
#undef AppendMenu
#undef DefWindowProc
#undef DragQueryFile
#undef GetWindowText
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowText
