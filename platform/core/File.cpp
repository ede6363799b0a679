// SPDX-License-Identifier: MIT
#include "platform/core/File.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/FileShared.h"

int CFileException::OsErrorToCause(int nErrno)
{
    switch (nErrno)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

CFile::~CFile()
{
    // A derived class that overrides Close closes in its own destructor.
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace platform::detail
{
int WouldWaitToOpen(const std::string& strPath, bool bRead)
{
#if defined(__EMSCRIPTEN__)
    struct stat st
    {
    };
    if (::stat(strPath.c_str(), &st) != 0)
        return 0; // the open tells why
    if (bRead && !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode) && !S_ISDIR(st.st_mode))
        return kNotARegularFile;
    // Whether a pipe has a reader cannot be told without opening it.
    if (!bRead && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return ENXIO;
#else
    (void)strPath;
    (void)bRead;
#endif
    return 0;
}
} // namespace platform::detail

BOOL CFile::Open(const std::string& strFileName, UINT nOpenFlags, CFileException* pError)
{
    Close();
    // O_NONBLOCK: a pipe without a writer (or, for writing, without a reader)
    // must not hold the open; the flag is taken off again once open.
    int nFlags = O_CLOEXEC | O_NONBLOCK;
    const bool bRead = !(nOpenFlags & (modeWrite | modeReadWrite));
    if (nOpenFlags & modeReadWrite)
        nFlags |= O_RDWR;
    else if (nOpenFlags & modeWrite)
        nFlags |= O_WRONLY;
    else
        nFlags |= O_RDONLY;
    if (nOpenFlags & modeCreate)
    {
        nFlags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            nFlags |= O_TRUNC;
    }

    int fd = -1;
    int nErrno = platform::detail::WouldWaitToOpen(strFileName, bRead);
    if (nErrno == 0)
    {
        do
            fd = ::open(strFileName.c_str(), nFlags, 0666);
        while (fd < 0 && errno == EINTR);
        nErrno = fd < 0 ? errno : 0;
    }

    struct stat st
    {
    };
    if (fd >= 0 && ::fstat(fd, &st) != 0)
        nErrno = errno;
    // A folder opens for reading on this system, but it is not a file; a
    // pipe, a terminal or a character device would make the reads wait or
    // never end.
    else if (fd >= 0 && S_ISDIR(st.st_mode))
        nErrno = EISDIR;
    else if (fd >= 0 && bRead && !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode))
        nErrno = kNotARegularFile;
    else if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        nErrno = errno;
    if (fd >= 0 && nErrno != 0)
    {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
    {
        const CFileException error(nErrno == kNotARegularFile
                                       ? static_cast<int>(CFileException::accessDenied)
                                       : CFileException::OsErrorToCause(nErrno),
                                   nErrno, strFileName);
        platform::SetLastOpenFailure(error);
        if (pError != nullptr)
            *pError = error;
        return FALSE;
    }
    Attach(fd, strFileName);
    return TRUE;
}

void CFile::Attach(int fd, std::string strFileName)
{
    m_fd = fd;
    m_strFileName = std::move(strFileName);
}

void CFile::Close()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
}

void CFile::ThrowOsError(int nErrno) const
{
    throw CFileException(CFileException::OsErrorToCause(nErrno), nErrno, m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st
    {
    };
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    return st.st_size < 0 ? 0 : static_cast<ULONGLONG>(st.st_size);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    const bool bFail = platform::detail::NextReadFails();
    const bool bShort = platform::detail::NextReadIsShort();
    if (bFail)
        ThrowOsError(EIO);
    if (bShort)
        nCount /= 2;

    auto* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        const ssize_t n = ::read(m_fd, pOut + nDone, nCount - nDone);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break; // end of the file
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    bool bFail = platform::detail::NextWriteFails();
    if (bFail)
        nCount /= 2;

    const auto* pIn = static_cast<const BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        const ssize_t n = ::write(m_fd, pIn + nDone, nCount - nDone);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            ThrowOsError(ENOSPC); // nothing more could be written
        nDone += static_cast<UINT>(n);
    }
    if (bFail)
        ThrowOsError(ENOSPC);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_fd < 0)
        ThrowOsError(EBADF);
    const int nWhence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t nPos = ::lseek(m_fd, static_cast<off_t>(lOff), nWhence);
    if (nPos < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(nPos);
}

namespace platform
{
std::string FileErrorText(const CFileException& error)
{
    if (error.m_lOsError == kNotARegularFile)
        return "not a regular file";
    if (error.m_lOsError == ENXIO)
        return "no program reads from it"; // a pipe opened for writing
    if (error.m_lOsError > 0)
        return std::strerror(error.m_lOsError);
    return error.m_cause == CFileException::none ? "no error" : "the file system failed";
}
} // namespace platform
