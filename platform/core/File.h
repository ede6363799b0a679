// SPDX-License-Identifier: MIT
// Binary files as the image class reads and writes them.
//
// Open reports failure as FALSE and never throws; Read, Write, Seek and
// GetLength throw CFileException on an error of the file system. Close is
// safe to call twice and never throws.
//
// Opening never waits: a file opened for reading must be a regular file or a
// block device (a pipe, a terminal or another device is a file that cannot be
// opened), and a pipe opened for writing must already have a reader.
#pragma once

#include <string>
#include <utility>

#include "platform/core/Types.h"

using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;

class CFileException
{
public:
    enum Cause : int
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    int m_cause = none;
    int m_lOsError = 0; // errno of the failed call (GetLastError() on Windows), 0 if none
    std::string m_strFileName;

    CFileException() = default;
    CFileException(int cause, int lOsError, std::string strFileName)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(std::move(strFileName))
    {
    }

    // The cause that an errno value stands for.
    static int OsErrorToCause(int nErrno);
};

// m_lOsError of a file refused for what it is: neither a regular file nor a
// block device when reading (m_cause is accessDenied).
constexpr int kNotARegularFile = -1;

class CFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,     // create, or empty an existing file
        modeNoTruncate = 0x2000, // with modeCreate: keep an existing file's bytes
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened (a folder counts as such, and so
    // does a file that would make the open or the reads wait); the cause goes
    // to *pError when one is given, and to platform::LastOpenFailure().
    virtual BOOL Open(const std::string& strFileName, UINT nOpenFlags,
                      CFileException* pError = nullptr);
    virtual void Close();

    virtual ULONGLONG GetLength() const;
    // Reads up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes or throws.
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);

#if defined(_WIN32)
    bool IsOpen() const
    {
        return m_hFile != nullptr;
    }
#else
    bool IsOpen() const
    {
        return m_fd >= 0;
    }
#endif

protected:
    [[noreturn]] void ThrowOsError(int nErrno) const;
    // Takes over an open file (for classes that open files their own way).
#if defined(_WIN32)
    void Attach(HANDLE hFile, std::string strFileName);
    HANDLE m_hFile = nullptr; // null when closed
#else
    void Attach(int fd, std::string strFileName);
    int m_fd = -1;
#endif
    std::string m_strFileName;
};

namespace platform
{
// The cause of the last failed Open of this thread (of a CFile or a
// CSaveFile), for hosts whose callers pass no exception object.
const CFileException& LastOpenFailure();
// Records a failed open as LastOpenFailure (for classes that open files their
// own way).
void SetLastOpenFailure(const CFileException& error);
// The reason for a failure as a user reads it ("No such file or directory").
std::string FileErrorText(const CFileException& error);

// Test hooks for the file-system error paths, counted over all files. Each
// takes n = 1 for the next call of its kind, 0 to turn it off.
// The n-th Read throws CFileException (hardIO) without reading.
void FailFileRead(long nth);
// The n-th Read reads only half of what it is asked for, as at the end of a file.
void ShortenFileRead(long nth);
// The n-th Write writes half of its bytes and then throws (diskFull).
void FailFileWrite(long nth);
// Turns all three off.
void ResetFileFaults();
} // namespace platform
