// SPDX-License-Identifier: MIT
// File dialogs over Win32: the system's own open and save dialogs
// (GetOpenFileNameW, GetSaveFileNameW), in the system's language.
#include "platform/window/FileDialog.h"

#include <vector>

#include "platform/core/PathWin32.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

namespace
{
// Room for the longest path the system takes (with the \\?\ form).
constexpr std::size_t kPathChars = 32768;

std::wstring Wide(const std::string& str)
{
    std::wstring wstr;
    platform::win32::WideFromUtf8(str, wstr);
    return wstr;
}

// The system's filter form: description and pattern of each pair, each
// ended by a NUL, and one NUL more at the end.
std::wstring SystemFilter(const std::vector<FileFilter>& filters)
{
    std::wstring wstrFilter;
    for (const FileFilter& filter : filters)
    {
        wstrFilter += Wide(filter.strDescription);
        wstrFilter.push_back(L'\0');
        wstrFilter += Wide(filter.strPattern);
        wstrFilter.push_back(L'\0');
    }
    wstrFilter.push_back(L'\0');
    return wstrFilter;
}

class CWin32FileDialogService : public CFileDialogService
{
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override
    {
        const std::wstring wstrFilter = SystemFilter(request.filters);
        const std::wstring wstrDefExt = Wide(request.strDefExt);
        const std::wstring wstrInitialDir = Wide(request.strInitialDir);
        std::vector<wchar_t> file(kPathChars, L'\0');
        const std::wstring wstrName = Wide(request.strFileName);
        if (wstrName.size() < file.size())
            std::copy(wstrName.begin(), wstrName.end(), file.begin());

        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = static_cast<HWND>(request.pOwner);
        ofn.lpstrFilter = request.filters.empty() ? nullptr : wstrFilter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<WIN32_DWORD>(file.size());
        ofn.lpstrInitialDir = wstrInitialDir.empty() ? nullptr : wstrInitialDir.c_str();
        ofn.lpstrDefExt = wstrDefExt.empty() ? nullptr : wstrDefExt.c_str();
        // The request's flags (their values are the system's), in the
        // resizable Explorer-style dialog, which leaves the program's
        // current folder where it was.
        ofn.Flags = request.dwFlags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
        const BOOL bChosen = request.bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
        if (bChosen == FALSE)
            return std::nullopt; // cancelled, or the dialog could not be shown
        return platform::win32::Utf8FromWide(file.data());
    }
};
} // namespace

CFileDialogService& SystemFileDialogService()
{
    static CWin32FileDialogService service;
    return service;
}
