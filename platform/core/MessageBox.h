// SPDX-License-Identifier: MIT
// Modal message boxes, as the image class and the dialogs raise them.
//
// The core only formats the request; the program installs the back end that
// shows it: a window box, a line on standard error, or a test recorder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
// "caption: text" to standard error and answers IDOK. Returns the one that was
// installed (null for the default).
CMessageBoxService* SetMessageBoxService(CMessageBoxService* pService);
CMessageBoxService* GetMessageBoxService();

// A box as it was raised, its caption resolved.
struct CapturedBox
{
    std::string strText;
    std::string strCaption;
    UINT nType = 0;
    void* pOwner = nullptr;

    UINT Icon() const { return nType & MB_ICONMASK; }
};

// Records the boxes raised while it lives instead of showing them, so that
// its owner learns whether an operation raised one and which. What is not
// passed on is dropped: a host that says a failure in words of its own
// passes on the boxes it does not replace. Captures nest, the innermost
// recording; each puts back the service it found.
class CMessageBoxCapture : private CMessageBoxService
{
public:
    CMessageBoxCapture();
    ~CMessageBoxCapture() override;
    CMessageBoxCapture(const CMessageBoxCapture&) = delete;
    CMessageBoxCapture& operator=(const CMessageBoxCapture&) = delete;

    const std::vector<CapturedBox>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }
    // Shows the boxes recorded from the nFrom-th on, in order, through the
    // service that was there before this capture.
    void PassOn(std::size_t nFrom = 0) const;
    // The same for those of them that bKeep is true for.
    void PassOn(std::size_t nFrom, const std::function<bool(const CapturedBox&)>& bKeep) const;

protected:
    // The answer a recorded box gets, once it is recorded; IDOK.
    virtual int Answer(const CapturedBox& box);

private:
    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;

    CMessageBoxService* m_pPrevious;
    std::vector<CapturedBox> m_boxes;
};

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
