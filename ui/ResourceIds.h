// SPDX-License-Identifier: MIT
// Resource, control and command ids of the program.
#pragma once

#include "platform/window/WinDefs.h"

// Dialogs, strings and icons.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDS_ABOUTBOX = 101;
constexpr UINT IDD_CIPHER_DIALOG = 102;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDD_CHAOSMODE_DIALOG = 129;
constexpr UINT IDD_SETKEY_DIALOG = 130;
constexpr UINT IDD_REPORT_DIALOG = 131;
constexpr UINT IDS_REPORTBOX = 132;
constexpr UINT IDD_VIEWER_DIALOG = 133;
constexpr UINT IDS_VIEWERBOX = 134;
constexpr UINT IDS_GREYBOX = 135;
constexpr UINT IDS_OPENCIPHERBOX = 136;

// The entries of the window menu (system commands: the low four bits are clear).
constexpr UINT IDM_ABOUTBOX = 0x0010;
constexpr UINT IDM_REPORTBOX = 0x0020;
constexpr UINT IDM_VIEWERBOX = 0x0030;
constexpr UINT IDM_GREY = 0x0040;
constexpr UINT IDM_OPENCIPHER = 0x0050;

// Controls of the main window.
constexpr int IDC_OPEN_IMAGE = 1001;
constexpr int IDC_ENCRYPT_IMAGE = 1002;
constexpr int IDC_ANALYSE = 1003;
constexpr int IDC_RANDOM_KEY = 1004;
constexpr int IDC_DECRYPT_IMAGE = 1005;
constexpr int IDC_IMAGE_AREA = 1006;
constexpr int IDC_SAVE_IMAGE = 1007;
constexpr int IDC_KEY_INFO = 1008;
constexpr int IDC_SHOW_CIPHER = 1009;
constexpr int IDC_BREAK_IMAGE = 1010;
constexpr int IDC_ARITHMETIC = 1011;
constexpr int IDC_SET_KEY = 1012;
constexpr int IDC_SHOW_PLAIN = 1013;
constexpr int IDC_SHOW_MASK = 1015;
