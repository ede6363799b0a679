// SPDX-License-Identifier: MIT
// The Win32 half of CFile: wide-character paths converted from UTF-8, binary
// always, 64-bit offsets, and the system's error codes in CFileException.
#include "platform/core/File.h"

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

namespace
{
// One fault of each kind, armed as an absolute call number (0 = none).
struct FaultCounter
{
    long nCalls = 0;
    long nFailAt = 0;

    void Arm(long nth) { nFailAt = nth > 0 ? nCalls + nth : 0; }
    // Counts one call; true when this one is to fail.
    bool Next()
    {
        ++nCalls;
        if (nFailAt != 0 && nCalls == nFailAt)
        {
            nFailAt = 0;
            return true;
        }
        return false;
    }
};

FaultCounter g_readFault;
FaultCounter g_shortReadFault;
FaultCounter g_writeFault;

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
    if (hFile == INVALID_HANDLE_VALUE)
    {
        if (pError != nullptr)
            *pError = CFileException(CFileException::OsErrorToCause(static_cast<int>(nError)),
                                     static_cast<int>(nError), strFileName);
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
    const bool bFail = g_readFault.Next();
    const bool bShort = g_shortReadFault.Next();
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
    bool bFail = g_writeFault.Next();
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
void FailFileRead(long nth)
{
    g_readFault.Arm(nth);
}

void ShortenFileRead(long nth)
{
    g_shortReadFault.Arm(nth);
}

void FailFileWrite(long nth)
{
    g_writeFault.Arm(nth);
}

void ResetFileFaults()
{
    g_readFault.Arm(0);
    g_shortReadFault.Arm(0);
    g_writeFault.Arm(0);
}
} // namespace platform
