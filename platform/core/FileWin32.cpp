// SPDX-License-Identifier: MIT
// The Win32 half of CFile: wide-character paths converted from UTF-8, binary
// always, 64-bit offsets, and the system's error codes in CFileException.
#include "platform/core/File.h"

#include "platform/core/WindowsApi.h"

#include "platform/core/FileShared.h"
#include "platform/core/PathWin32.h"

namespace
{
// The largest single ReadFile or WriteFile call.
constexpr DWORD kMaxChunk = 1u << 30;
} // namespace

int CFileException::OsErrorToCause(int nError)
{
    switch (static_cast<DWORD>(nError))
    {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_NO_UNICODE_TRANSLATION:
    case ERROR_CANT_RESOLVE_FILENAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_CANNOT_MAKE:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
        return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

CFile::~CFile()
{
    // A derived class that overrides Close closes in its own destructor.
    if (m_hFile != nullptr)
        ::CloseHandle(m_hFile);
}

BOOL CFile::Open(const std::string& strFileName, UINT nOpenFlags, CFileException* pError)
{
    Close();
    DWORD nAccess = GENERIC_READ;
    if (nOpenFlags & modeReadWrite)
        nAccess = GENERIC_READ | GENERIC_WRITE;
    else if (nOpenFlags & modeWrite)
        nAccess = GENERIC_WRITE;
    DWORD nDisposition = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        nDisposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE hFile = INVALID_HANDLE_VALUE;
    DWORD nError = ERROR_NO_UNICODE_TRANSLATION;
    std::wstring wstrPath;
    if (platform::win32::SystemPath(strFileName, wstrPath))
    {
        // Others may read the file while we have it open, not change it.
        hFile = ::CreateFileW(wstrPath.c_str(), nAccess, FILE_SHARE_READ, nullptr, nDisposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        nError = hFile == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
    }
    // A folder is not a file (the system says "access denied"); read from, a
    // console, a pipe or another device would make the reads wait or never end.
    int nFailure = static_cast<int>(nError);
    if (hFile != INVALID_HANDLE_VALUE && !(nAccess & GENERIC_WRITE) &&
        ::GetFileType(hFile) != FILE_TYPE_DISK)
    {
        ::CloseHandle(hFile);
        hFile = INVALID_HANDLE_VALUE;
        nFailure = kNotARegularFile;
    }
    if (hFile == INVALID_HANDLE_VALUE)
    {
        const CFileException error(nFailure == kNotARegularFile
                                       ? static_cast<int>(CFileException::accessDenied)
                                       : CFileException::OsErrorToCause(nFailure),
                                   nFailure, strFileName);
        platform::SetLastOpenFailure(error);
        if (pError != nullptr)
            *pError = error;
        return FALSE;
    }
    Attach(hFile, strFileName);
    return TRUE;
}

void CFile::Attach(HANDLE hFile, std::string strFileName)
{
    m_hFile = hFile;
    m_strFileName = std::move(strFileName);
}

void CFile::Close()
{
    if (m_hFile != nullptr)
    {
        ::CloseHandle(m_hFile);
        m_hFile = nullptr;
    }
}

void CFile::ThrowOsError(int nError) const
{
    throw CFileException(CFileException::OsErrorToCause(nError), nError, m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == nullptr)
        ThrowOsError(ERROR_INVALID_HANDLE);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_hFile, &size))
    {
        // A device has no size: as on other systems, it reads as empty.
        if (::GetFileType(m_hFile) != FILE_TYPE_DISK)
            return 0;
        ThrowOsError(static_cast<int>(::GetLastError()));
    }
    return size.QuadPart < 0 ? 0 : static_cast<ULONGLONG>(size.QuadPart);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_hFile == nullptr)
        ThrowOsError(ERROR_INVALID_HANDLE);
    const bool bFail = platform::detail::NextReadFails();
    const bool bShort = platform::detail::NextReadIsShort();
    if (bFail)
        ThrowOsError(ERROR_IO_DEVICE);
    if (bShort)
        nCount /= 2;

    auto* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        const DWORD nAsk = nCount - nDone < kMaxChunk ? nCount - nDone : kMaxChunk;
        WIN32_DWORD nRead = 0; // the system's own DWORD
        if (!::ReadFile(m_hFile, pOut + nDone, nAsk, &nRead, nullptr))
        {
            const DWORD nError = ::GetLastError();
            if (nError == ERROR_HANDLE_EOF || nError == ERROR_BROKEN_PIPE)
                break; // the end of the file
            ThrowOsError(static_cast<int>(nError));
        }
        if (nRead == 0)
            break; // the end of the file
        nDone += nRead;
    }
    return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_hFile == nullptr)
        ThrowOsError(ERROR_INVALID_HANDLE);
    bool bFail = platform::detail::NextWriteFails();
    if (bFail)
        nCount /= 2;

    const auto* pIn = static_cast<const BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        const DWORD nAsk = nCount - nDone < kMaxChunk ? nCount - nDone : kMaxChunk;
        WIN32_DWORD nWritten = 0;
        if (!::WriteFile(m_hFile, pIn + nDone, nAsk, &nWritten, nullptr))
            ThrowOsError(static_cast<int>(::GetLastError()));
        if (nWritten == 0)
            ThrowOsError(ERROR_DISK_FULL); // nothing more could be written
        nDone += nWritten;
    }
    if (bFail)
        ThrowOsError(ERROR_DISK_FULL);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_hFile == nullptr)
        ThrowOsError(ERROR_INVALID_HANDLE);
    const DWORD nMethod = nFrom == current ? FILE_CURRENT : nFrom == end ? FILE_END : FILE_BEGIN;
    LARGE_INTEGER distance{};
    distance.QuadPart = lOff;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(m_hFile, distance, &position, nMethod))
        ThrowOsError(static_cast<int>(::GetLastError()));
    return static_cast<ULONGLONG>(position.QuadPart);
}

namespace platform
{
std::string FileErrorText(const CFileException& error)
{
    if (error.m_lOsError == kNotARegularFile)
        return "not a regular file";
    if (error.m_lOsError <= 0)
        return error.m_cause == CFileException::none ? "no error" : "the file system failed";
    // The reasons Linux gives for the same failures, so that vorn-cli says
    // the same on both.
    switch (static_cast<DWORD>(error.m_lOsError))
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    case ERROR_FILE_TOO_LARGE:
        return "File too large";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    case ERROR_FILENAME_EXCED_RANGE:
        return "File name too long";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "Too many levels of symbolic links";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return "Input/output error";
    default:
        break;
    }
    // The system's own sentence, without its closing full stop and line end.
    LPWSTR pszText = nullptr;
    const auto nLength = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error.m_lOsError), 0, reinterpret_cast<LPWSTR>(&pszText), 0,
        nullptr);
    std::wstring wstrText = nLength > 0 ? std::wstring(pszText, nLength) : std::wstring();
    ::LocalFree(pszText);
    while (!wstrText.empty() && (wstrText.back() == L'\n' || wstrText.back() == L'\r' ||
                                 wstrText.back() == L' ' || wstrText.back() == L'.'))
        wstrText.pop_back();
    if (wstrText.empty())
        return "system error " + std::to_string(error.m_lOsError);
    return platform::win32::Utf8FromWide(wstrText);
}
} // namespace platform
