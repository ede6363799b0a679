// SPDX-License-Identifier: MIT
#include "platform/core/FolderList.h"

#include "platform/core/WindowsApi.h"

#include "platform/core/File.h"
#include "platform/core/PathWin32.h"

namespace
{
// The system's message for its last error.
std::string LastErrorText()
{
    CFileException error;
    error.m_lOsError = static_cast<int>(::GetLastError());
    return platform::FileErrorText(error);
}
} // namespace

namespace platform
{
bool ListFolder(const std::string& strFolder, std::vector<FolderEntry>& entries,
                std::string& strWhy)
{
    std::wstring wstrPattern;
    if (!win32::SystemPath(strFolder + "\\*", wstrPattern))
    {
        strWhy = "not a path in UTF-8";
        return false;
    }
    WIN32_FIND_DATAW found{};
    HANDLE hFind = ::FindFirstFileW(wstrPattern.c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
    {
        strWhy = LastErrorText();
        return false;
    }
    try
    {
        do
        {
            const std::string strName = win32::Utf8FromWide(found.cFileName);
            if (strName == "." || strName == "..")
                continue;
            const bool bLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            const bool bFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entries.push_back({strName, bFolder && !bLink, !bFolder && !bLink, bFolder && bLink});
        } while (::FindNextFileW(hFind, &found));
    }
    catch (...)
    {
        ::FindClose(hFind);
        throw;
    }
    ::FindClose(hFind);
    return true;
}

bool RemoveFolderEntry(const std::string& strPath)
{
    std::wstring wstrPath;
    return win32::SystemPath(strPath, wstrPath) && ::DeleteFileW(wstrPath.c_str());
}

bool RemoveEmptyFolder(const std::string& strPath)
{
    std::wstring wstrPath;
    return win32::SystemPath(strPath, wstrPath) && ::RemoveDirectoryW(wstrPath.c_str());
}
} // namespace platform
