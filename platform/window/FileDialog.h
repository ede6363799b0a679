// SPDX-License-Identifier: MIT
// File dialogs: the open and save dialogs that ask for one file name. What
// shows them is a service, replaced in tests by one that answers "the next
// file name".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/WinDefs.h"

class CWnd;

struct FileFilter
{
    std::string strDescription; // "Bmp Files(*.bmp)"
    std::string strPattern;     // "*.bmp", several separated by ";"
};

// Splits "description|pattern|description|pattern||" into its pairs.
std::vector<FileFilter> SplitFilter(std::string_view filter);

struct FileDialogRequest
{
    bool bOpen = true;
    std::string strDefExt;
    std::string strFileName;
    DWORD dwFlags = 0;
    std::vector<FileFilter> filters;
    std::string strInitialDir;
    void* pOwner = nullptr; // the owner window (an HWND), or null
};

// A back end's duty: show the dialog in request.strInitialDir when it is
// given (relative to the program's current folder), whatever the system
// itself would remember. Which folder that is, is decided once, above the
// back ends (CFileDialog::DoModal): the folder of the last file chosen in
// any open or save dialog, while the program asks for no folder or for the
// one it asked for first, as the Windows common dialog does when a program
// passes the same initial folder each time. A back end whose system offers
// no folder to start in (the page's chooser) says so beside its Run.
class CFileDialogService
{
public:
    virtual ~CFileDialogService() = default;
    // The full path of the chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> Run(const FileDialogRequest& request) = 0;
};

// Installs the service (not owned); null restores the system's file dialog.
// Either way the folder last chosen is forgotten. Returns the one that was
// installed (null for the system's).
CFileDialogService* SetFileDialogService(CFileDialogService* pService);
// The system's file dialog, which the window back end supplies.
CFileDialogService& SystemFileDialogService();

class CFileDialog
{
public:
    // What the dialog is set up with; lpstrInitialDir may be set after construction.
    struct OpenFileName
    {
        DWORD Flags = 0;
        const char* lpstrDefExt = nullptr;
        const char* lpstrInitialDir = nullptr;
    };

    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK with a chosen file, IDCANCEL otherwise.
    int DoModal();
    std::string GetPathName() const { return m_strPathName; }

    OpenFileName m_ofn;

private:
    BOOL m_bOpenFileDialog;
    std::string m_strFileName;
    std::string m_strFilter;
    CWnd* m_pParentWnd;
    std::string m_strPathName;
};

// A file dialog service that shows nothing: it answers each request with the
// next file name given to it (nothing = Cancel) and keeps the requests.
class CNextFileNameService : public CFileDialogService
{
public:
    void AddAnswer(std::optional<std::string> strPath) { m_answers.push_back(std::move(strPath)); }
    std::optional<std::string> Run(const FileDialogRequest& request) override;

    std::vector<FileDialogRequest> m_requests;

private:
    std::vector<std::optional<std::string>> m_answers;
};
