// SPDX-License-Identifier: MIT
// Dialog data exchange: moving members into controls and reading them back,
// with the platform's validation and its messages. The first refusal ends a
// reading: the message is shown, the focus returns to the refused control
// (an edit field with its whole text selected), and every exchange after it
// does nothing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/window/WinDefs.h"

class CDialog;
class CWnd;

// The platform's validation messages ("%1" and "%2" are the bounds).
inline constexpr const char* kParseByteMessage = "“请填入一个在0和255之间的整数。”";
inline constexpr const char* kParseUIntMessage = "“请填入一个正整数。”";
inline constexpr const char* kRangeMessage = "“请填入一个在%1和%2之间的整数。”";
inline constexpr const char* kTooLongMessage = "“请填入不超过%1个字符。”";

class CDataExchange
{
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members, validated
    CDialog* m_pDlgWnd;
    // The control the last exchange was about, where a refusal puts the focus.
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
    // Set by the first refusal; later exchanges do nothing.
    bool m_bFailed = false;

    // The control with the id (null once a reading has failed), which
    // becomes the last control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Shows the message in a box owned by the dialog, then Fail().
    void Refuse(const std::string& strMessage);
    // Puts the focus back on the last control and ends the reading.
    void Fail();
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// The radio group that begins at nIDC (a control with WS_GROUP) and runs to
// the next control with WS_GROUP: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);

// A message with "%1" and "%2" replaced.
std::string FormatMessageText(const char* lpszFormat, const std::string& str1,
                              const std::string& str2 = {});
// The length of a UTF-8 text in UTF-16 units, the characters an edit field counts.
std::size_t EditTextLength(const std::string& strText);
