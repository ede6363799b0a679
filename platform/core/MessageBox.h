// SPDX-License-Identifier: MIT
// Modal message boxes, as the image class and the dialogs raise them.
//
// The core only formats the request; the program installs the back end that
// shows it: a window box, a line on standard error, or a test recorder.
#pragma once

#include <string>

#include "platform/core/Types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_TYPEMASK = 0x0000000F;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What shows a box. `caption` is already resolved (the application title
// unless the caller gave one); `owner` is whatever window the back end uses
// as the box's owner, or null for the active one.
class CMessageBoxService
{
public:
    virtual ~CMessageBoxService() = default;
    virtual int Show(const std::string& strText, const std::string& strCaption, UINT nType,
                     void* pOwner) = 0;
};

// Installs the back end (not owned); null restores the default, which writes
// "caption: text" to standard error and answers IDOK.
void SetMessageBoxService(CMessageBoxService* pService);
CMessageBoxService* GetMessageBoxService();

// The application title: the executable's file name without folder and
// extension. Set once at start-up from argv[0].
void AfxSetAppTitleFromPath(const std::string& strExecutablePath);
void AfxSetAppTitle(const std::string& strTitle);
const std::string& AfxGetAppTitle();

// A box with the application title; an OK box given no icon gets the
// exclamation icon.
int AfxMessageBox(const std::string& strText, UINT nType = MB_OK);
// A box with an explicit caption (empty = the application title) and owner,
// shown exactly with the icon given.
int PlatformMessageBox(void* pOwner, const std::string& strText, const std::string& strCaption,
                       UINT nType);
