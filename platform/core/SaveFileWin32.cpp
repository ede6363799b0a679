// SPDX-License-Identifier: MIT
// The Win32 half of CSaveFile: the temporary file is flushed and then put in
// the target's place with ReplaceFileW, which keeps the target's attributes
// and security, or moved there with MoveFileExW when there is no target yet.
#include "platform/core/SaveFile.h"

// <windows.h> has its own DWORD and LONG (unsigned long and long, where ours
// are std::uint32_t and std::int32_t): they are renamed while it is read.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define DWORD WIN32_DWORD
#define LONG WIN32_LONG
#include <windows.h>
#undef DWORD
#undef LONG

#include "platform/core/PathWin32.h"

using platform::win32::SystemPath;

namespace
{
// The folder part of a path with its separator ("" for the current folder,
// "C:" for a drive's current folder); paths split at both \ and /.
std::string FolderPrefixOf(const std::string& strPath)
{
    const auto nSlash = strPath.find_last_of("\\/");
    if (nSlash != std::string::npos)
        return strPath.substr(0, nSlash + 1);
    if (strPath.size() >= 2 && strPath[1] == ':')
        return strPath.substr(0, 2);
    return {};
}

bool HasFileName(const std::string& strPath)
{
    return strPath.size() > FolderPrefixOf(strPath).size();
}

// The path an open handle leads to, with links and junctions followed, or
// the given path when the system cannot tell.
std::string FinalPathOf(HANDLE hFile, const std::string& strPath)
{
    std::wstring wstrFinal(MAX_PATH, L'\0');
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        const DWORD n = ::GetFinalPathNameByHandleW(hFile, wstrFinal.data(),
                                                    static_cast<DWORD>(wstrFinal.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return strPath;
        if (n < wstrFinal.size())
        {
            wstrFinal.resize(n);
            return platform::win32::Utf8FromWide(wstrFinal);
        }
        wstrFinal.resize(n);
    }
    return strPath;
}

// Creates a new file beside the target with a short name of its own; null when
// none can be made (nError says why).
HANDLE CreateTempBeside(const std::string& strTarget, std::string& strTemp, DWORD& nError)
{
    static unsigned long s_nSerial = 0;
    const std::string strStem =
        FolderPrefixOf(strTarget) + ".vorn-" + std::to_string(::GetCurrentProcessId()) + "-";
    nError = ERROR_FILE_EXISTS;
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        std::string strName = strStem + std::to_string(++s_nSerial) + ".tmp";
        std::wstring wstrName;
        if (!SystemPath(strName, wstrName))
        {
            nError = ERROR_NO_UNICODE_TRANSLATION;
            return nullptr;
        }
        HANDLE hFile = ::CreateFileW(wstrName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            strTemp = std::move(strName);
            return hFile;
        }
        nError = ::GetLastError();
        if (nError != ERROR_FILE_EXISTS && nError != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}

BOOL Refuse(DWORD nError, const std::string& strFileName, CFileException* pError)
{
    if (pError != nullptr)
        *pError = CFileException(CFileException::OsErrorToCause(static_cast<int>(nError)),
                                 static_cast<int>(nError), strFileName);
    return FALSE;
}
} // namespace

CSaveFile::~CSaveFile()
{
    Close();
}

BOOL CSaveFile::Open(const std::string& strFileName, UINT, CFileException* pError)
{
    Close();
    m_strTarget = strFileName;
    std::wstring wstrTarget;
    if (!SystemPath(strFileName, wstrTarget))
        return Refuse(ERROR_NO_UNICODE_TRANSLATION, strFileName, pError);

    // Opening the target for writing without creating it changes nothing and
    // tells what it is: a device (NUL, a console, a pipe) is written in
    // place; a read-only file or a folder is refused, as it would be if
    // written in place.
    HANDLE hTarget = ::CreateFileW(wstrTarget.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hTarget == INVALID_HANDLE_VALUE)
    {
        const DWORD nError = ::GetLastError();
        if (nError != ERROR_FILE_NOT_FOUND)
            return Refuse(nError, strFileName, pError);
    }
    else if (::GetFileType(hTarget) != FILE_TYPE_DISK)
    {
        Attach(hTarget, strFileName);
        return TRUE;
    }
    else
    {
        // A symbolic link or a junction: the file it leads to is replaced.
        const DWORD nAttributes = ::GetFileAttributesW(wstrTarget.c_str());
        if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            m_strTarget = FinalPathOf(hTarget, strFileName);
        ::CloseHandle(hTarget);
    }
    if (!HasFileName(m_strTarget))
        return Refuse(ERROR_INVALID_NAME, strFileName, pError);

    DWORD nError = ERROR_SUCCESS;
    std::string strTemp;
    HANDLE hTemp = CreateTempBeside(m_strTarget, strTemp, nError);
    if (hTemp == nullptr)
    {
        // The target is never written in place: the save is refused.
        return Refuse(nError == ERROR_SUCCESS ? ERROR_CANNOT_MAKE : nError, strFileName, pError);
    }
    m_strTemp = std::move(strTemp);
    Attach(hTemp, strFileName);
    return TRUE;
}

void CSaveFile::Commit()
{
    if (!IsOpen())
        ThrowOsError(ERROR_INVALID_HANDLE);
    if (m_strTemp.empty())
    {
        const BOOL bClosed = ::CloseHandle(m_hFile);
        m_hFile = nullptr;
        if (!bClosed)
            ThrowOsError(static_cast<int>(::GetLastError()));
        return;
    }
    // The bytes must be on disk before the new name points at them.
    if (!::FlushFileBuffers(m_hFile))
    {
        const DWORD nError = ::GetLastError();
        Close();
        ThrowOsError(static_cast<int>(nError));
    }
    ::CloseHandle(m_hFile);
    m_hFile = nullptr;

    std::wstring wstrTemp;
    std::wstring wstrTarget;
    // Whole paths: ReplaceFileW makes a file of its own in the target's folder.
    SystemPath(m_strTemp, wstrTemp, true);
    SystemPath(m_strTarget, wstrTarget, true);
    BOOL bDone = FALSE;
    DWORD nError = ERROR_FILE_NOT_FOUND;
    if (::GetFileAttributesW(wstrTarget.c_str()) != INVALID_FILE_ATTRIBUTES)
    {
        bDone = ::ReplaceFileW(wstrTarget.c_str(), wstrTemp.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        nError = bDone ? ERROR_SUCCESS : ::GetLastError();
    }
    // No target (any more): the temporary file takes its name.
    if (nError == ERROR_FILE_NOT_FOUND)
    {
        bDone = ::MoveFileExW(wstrTemp.c_str(), wstrTarget.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        nError = bDone ? ERROR_SUCCESS : ::GetLastError();
    }
    if (!bDone)
    {
        Close();
        ThrowOsError(static_cast<int>(nError));
    }
    m_strTemp.clear();
}

void CSaveFile::Close()
{
    CFile::Close();
    if (!m_strTemp.empty())
    {
        std::wstring wstrTemp;
        if (SystemPath(m_strTemp, wstrTemp))
            ::DeleteFileW(wstrTemp.c_str());
        m_strTemp.clear();
    }
}
