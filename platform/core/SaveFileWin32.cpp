// SPDX-License-Identifier: MIT
// The Win32 half of CSaveFile: the temporary file is flushed and then put in
// the target's place with ReplaceFileW, which keeps the target's attributes
// and security, or moved there with MoveFileExW when there is no target yet.
#include "platform/core/SaveFile.h"

#include "platform/core/WindowsApi.h"

#include "platform/core/FileShared.h"
#include "platform/core/PathWin32.h"
#include "platform/core/TempFiles.h"
#include "platform/core/Utf8Path.h"

using platform::win32::SystemPath;

namespace
{
// The folder part of a path with its separator ("" for the current folder,
// "C:" for a drive's current folder); paths split at both \ and /.
std::string FolderPrefixOf(const std::string& strPath)
{
    if (const std::size_t nName = platform::FileNameOf(strPath).size(); nName < strPath.size())
        return strPath.substr(0, strPath.size() - nName);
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
        const auto n = ::GetFinalPathNameByHandleW(hFile, wstrFinal.data(),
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

// Marks an open file to be removed when it is closed (the file itself, not
// whatever has its name by then).
void RemoveOnClose(HANDLE hFile)
{
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = TRUE;
    ::SetFileInformationByHandle(hFile, FileDispositionInfo, &info, sizeof info);
}

// Takes the lock a save holds on its temporary file: the whole file, at
// once or not at all.
bool LockWhole(HANDLE hFile)
{
    OVERLAPPED at{};
    return ::LockFileEx(hFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &at) != FALSE;
}

// Removes the folder's temporary files of our naming that no save is writing
// (left by a save that was killed): a save keeps its temporary file open,
// shared for nothing but removal, and locked (LockFileEx); only a file that
// opens and whose lock can be taken is removed. A process ID would prove
// nothing on another machine sharing the folder.
void RemoveStaleTempFiles(const std::string& strFolderPrefix)
{
    std::wstring wstrPattern;
    if (!SystemPath(strFolderPrefix + platform::detail::kTempPattern, wstrPattern))
        return;
    WIN32_FIND_DATAW found{};
    HANDLE hFind = ::FindFirstFileW(wstrPattern.c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string strName = platform::win32::Utf8FromWide(found.cFileName);
        const unsigned long nPid = platform::detail::TempFileOwner(strName.c_str());
        if (nPid == 0 || nPid == ::GetCurrentProcessId() ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        std::wstring wstrStale;
        if (!SystemPath(strFolderPrefix + strName, wstrStale))
            continue;
        HANDLE hStale = ::CreateFileW(
            wstrStale.c_str(), GENERIC_READ | DELETE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (hStale == INVALID_HANDLE_VALUE)
            continue; // a save has it open
        if (LockWhole(hStale))
            RemoveOnClose(hStale);
        ::CloseHandle(hStale);
    } while (::FindNextFileW(hFind, &found));
    ::FindClose(hFind);
}

// Creates a new file beside the target with a short name of its own; null
// when none can be made (nError says why). Others may remove it while it is
// open: the handler of a console's Ctrl+C does.
HANDLE CreateTempBeside(const std::string& strTarget, std::string& strTemp, unsigned long& nError)
{
    static unsigned long s_nSerial = 0;
    const std::string strFolder = FolderPrefixOf(strTarget);
    nError = ERROR_FILE_EXISTS;
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        std::string strName =
            strFolder + platform::detail::TempFileName(::GetCurrentProcessId(), ++s_nSerial);
        std::wstring wstrName;
        if (!SystemPath(strName, wstrName))
        {
            nError = ERROR_NO_UNICODE_TRANSLATION;
            return nullptr;
        }
        HANDLE hFile = ::CreateFileW(wstrName.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            // Locked for as long as the handle is open (see RemoveStaleTempFiles).
            LockWhole(hFile);
            strTemp = std::move(strName);
            return hFile;
        }
        nError = ::GetLastError();
        if (nError != ERROR_FILE_EXISTS && nError != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}
} // namespace

CSaveFile::~CSaveFile()
{
    Close();
}

BOOL CSaveFile::Fail(int nError, const std::string& strFileName, CFileException* pError)
{
    const CFileException error(CFileException::OsErrorToCause(nError), nError, strFileName);
    platform::SetLastOpenFailure(error);
    if (pError != nullptr)
        *pError = error;
    return FALSE;
}

// A file that does not exist yet, created where no temporary file can be made
// (bCreate); a device is opened in Open itself.
BOOL CSaveFile::OpenInPlace(const std::string& strFileName, bool bCreate, CFileException* pError)
{
    std::wstring wstrTarget;
    if (!bCreate || !SystemPath(m_strTarget, wstrTarget))
        return Fail(ERROR_INVALID_NAME, strFileName, pError);
    HANDLE hFile = ::CreateFileW(wstrTarget.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return Fail(static_cast<int>(::GetLastError()), strFileName, pError);
    m_bCreated = true;
    Attach(hFile, strFileName);
    return TRUE;
}

BOOL CSaveFile::Open(const std::string& strFileName, UINT, CFileException* pError)
{
    Close();
    m_bNoTemporaryFile = false;
    m_strTarget = strFileName;
    if (strFileName.empty())
        return Fail(ERROR_FILE_NOT_FOUND, strFileName, pError);
    if (!HasFileName(strFileName))
        return Fail(ERROR_ACCESS_DENIED, strFileName, pError); // a folder's path
    std::wstring wstrTarget;
    if (!SystemPath(strFileName, wstrTarget))
        return Fail(ERROR_NO_UNICODE_TRANSLATION, strFileName, pError);

    // Opening the target for writing without creating it changes nothing and
    // tells what it is: a device (NUL, a console, a pipe) is written in place
    // through this very handle; a read-only file or a folder is refused, as
    // it would be if written in place; a loop of links cannot be opened.
    HANDLE hTarget = ::CreateFileW(wstrTarget.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool bExists = hTarget != INVALID_HANDLE_VALUE;
    if (!bExists)
    {
        const auto nError = ::GetLastError();
        if (nError != ERROR_FILE_NOT_FOUND)
            return Fail(static_cast<int>(nError), strFileName, pError);
    }
    else if (::GetFileType(hTarget) != FILE_TYPE_DISK)
    {
        Attach(hTarget, strFileName);
        return TRUE;
    }
    else
    {
        // A symbolic link or a junction: the file it leads to is replaced.
        const auto nAttributes = ::GetFileAttributesW(wstrTarget.c_str());
        if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            m_strTarget = FinalPathOf(hTarget, strFileName);
        // (An administrator may open a read-only file for writing; it is
        // refused all the same.)
        const bool bReadOnly =
            (::GetFileAttributesW(wstrTarget.c_str()) &
             (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY;
        ::CloseHandle(hTarget);
        if (bReadOnly)
            return Fail(ERROR_ACCESS_DENIED, strFileName, pError);
    }

    RemoveStaleTempFiles(FolderPrefixOf(m_strTarget));
    unsigned long nError = ERROR_SUCCESS;
    std::string strTemp;
    HANDLE hTemp = CreateTempBeside(m_strTarget, strTemp, nError);
    if (hTemp == nullptr)
    {
        if (!bExists)
            return OpenInPlace(strFileName, true, pError);
        // The file the user has is never written in place: the save is refused.
        m_bNoTemporaryFile = true;
        return Fail(static_cast<int>(nError), strFileName, pError);
    }
    m_nTempSlot = platform::RegisterTempFile(strTemp);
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
        const BOOL bFlushed = !m_bCreated || ::FlushFileBuffers(m_hFile);
        const auto nError = ::GetLastError();
        if (!bFlushed)
        {
            Close(); // a file we created goes again
            ThrowOsError(static_cast<int>(nError));
        }
        ::CloseHandle(m_hFile);
        m_hFile = nullptr;
        m_bCreated = false;
        return;
    }
    // The bytes must be on disk before the new name points at them.
    if (!::FlushFileBuffers(m_hFile))
    {
        const auto nError = ::GetLastError();
        Close();
        ThrowOsError(static_cast<int>(nError));
    }
    ::CloseHandle(m_hFile);
    m_hFile = nullptr;

    // Whole paths: ReplaceFileW makes a file of its own in the target's folder.
    std::wstring wstrTemp;
    std::wstring wstrTarget;
    SystemPath(m_strTemp, wstrTemp, true);
    SystemPath(m_strTarget, wstrTarget, true);
    BOOL bDone = FALSE;
    unsigned long nError = ERROR_FILE_NOT_FOUND;
    const auto nAttributes = ::GetFileAttributesW(wstrTarget.c_str());
    if (nAttributes != INVALID_FILE_ATTRIBUTES)
    {
        // The target keeps its security and its creation time, and its
        // attributes (set again where the system's ReplaceFileW does not).
        bDone = ::ReplaceFileW(wstrTarget.c_str(), wstrTemp.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        nError = bDone ? ERROR_SUCCESS : ::GetLastError();
        constexpr auto nKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (bDone && (::GetFileAttributesW(wstrTarget.c_str()) & nKept) != (nAttributes & nKept))
            ::SetFileAttributesW(wstrTarget.c_str(), (nAttributes & nKept) ? nAttributes & nKept
                                                                           : FILE_ATTRIBUTE_NORMAL);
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
    platform::ForgetTempFile(m_nTempSlot);
    m_nTempSlot = -1;
}

void CSaveFile::Close()
{
    // A temporary file, or a new file created in place and not finished, goes.
    if (IsOpen() && (m_bCreated || !m_strTemp.empty()))
        RemoveOnClose(m_hFile);
    m_bCreated = false;
    CFile::Close();
    if (!m_strTemp.empty())
    {
        // (Already gone unless the commit failed after closing it.)
        std::wstring wstrTemp;
        if (SystemPath(m_strTemp, wstrTemp))
            ::DeleteFileW(wstrTemp.c_str());
        m_strTemp.clear();
        platform::ForgetTempFile(m_nTempSlot);
        m_nTempSlot = -1;
    }
}
