// SPDX-License-Identifier: MIT
#include "platform/core/SaveFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/FileShared.h"
#include "platform/core/TempFiles.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Under node (NODERAWFS) a descriptor stands for one of node's, and fsync
// does nothing: node's own fsync is called here, its error code turned into
// the C library's. A file in memory (in a page) has nothing to sync.
// clang-format off
EM_JS(int, SyncNodeFile, (int fd), {
    var stream = FS.getStream(fd);
    if (!stream || stream.nfd === undefined)
        return 0;
    try {
        require('fs').fsyncSync(stream.nfd);
        return 0;
    } catch (e) {
        return ERRNO_CODES[e.code] || ERRNO_CODES.EIO;
    }
});
// clang-format on
#endif

namespace
{
// Puts the file's bytes on disk: 0, or -1 with errno set.
int SyncFile(int fd)
{
#if defined(__EMSCRIPTEN__)
    errno = SyncNodeFile(fd);
    return errno == 0 ? 0 : -1;
#else
    return ::fsync(fd);
#endif
}

std::string FolderOf(const std::string& strPath)
{
    const auto nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    if (nSlash == 0)
        return "/";
    return strPath.substr(0, nSlash);
}

std::string NameOf(const std::string& strPath)
{
    const auto nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// Follows symbolic links until the path names something else or nothing; a
// relative link is taken from the folder of the link. 0, or ELOOP for a loop
// (or a chain too long to be followed), or the errno of a link that cannot
// be read.
int FollowLinks(std::string& strPath)
{
    for (int nHops = 0; nHops < 40; ++nHops)
    {
        struct stat st
        {
        };
        if (::lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(strPath.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        if (static_cast<std::size_t>(n) >= target.size())
            return ENAMETOOLONG; // the link changed while it was read
        std::string strTarget(target.data(), static_cast<std::size_t>(n));
        if (strTarget.empty() || strTarget[0] != '/')
            strTarget = FolderOf(strPath) + "/" + strTarget;
        strPath = std::move(strTarget);
    }
    return ELOOP;
}

// Whether fd is the file that strName names in the folder (not one put in its
// place meanwhile).
bool NamesOpenFile(int nDirFd, const char* pszName, int fd)
{
    struct stat named
    {
    };
    struct stat open
    {
    };
    return ::fstatat(nDirFd, pszName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && S_ISREG(named.st_mode) && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Locks a save's new temporary file: false only when another holds the lock.
bool TakeTempLock(int fd)
{
#if defined(__EMSCRIPTEN__)
    (void)fd; // no locks (see RemoveStaleTempFiles)
    return true;
#else
    int nResult;
    do
        nResult = ::flock(fd, LOCK_EX | LOCK_NB);
    while (nResult != 0 && errno == EINTR);
    return nResult == 0 || errno != EWOULDBLOCK;
#endif
}

// Removes the folder's temporary files of our naming that no save is writing
// (left by a save that was killed). A save holds an advisory lock on its
// temporary file from the moment it made it until it is renamed or removed;
// only a file whose lock can be taken is removed. A process ID would prove
// nothing: it means nothing in another PID namespace (a container) or on
// another machine sharing the folder (NFS).
//
// Under emscripten flock takes no lock at all, so nothing could be proven
// stale there and nothing is removed.
void RemoveStaleTempFiles(const std::string& strFolder)
{
#if defined(__EMSCRIPTEN__)
    (void)strFolder;
#else
    DIR* pDir = ::opendir(strFolder.c_str());
    if (pDir == nullptr)
        return;
    const int nDirFd = ::dirfd(pDir);
    while (const dirent* pEntry = ::readdir(pDir))
    {
        // Over NFS, locks are the process's own: ours would not stop us.
        const unsigned long nPid = platform::detail::TempFileOwner(pEntry->d_name);
        if (nPid == 0 || nPid == static_cast<unsigned long>(::getpid()))
            continue;
        const int fd = ::openat(nDirFd, pEntry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        // Removed while the lock is held, so that no save can take the file
        // for its own in between.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesOpenFile(nDirFd, pEntry->d_name, fd))
            ::unlinkat(nDirFd, pEntry->d_name, 0);
        ::close(fd);
    }
    ::closedir(pDir);
#endif
}

// Creates a new file beside the target, readable and writable as a newly
// created file would be (mode 0666 less the umask), and locks it as a save's
// temporary file (see RemoveStaleTempFiles). -1 with errno set when none can
// be made.
int CreateTempBeside(const std::string& strTarget, std::string& strTemp)
{
    static unsigned long s_nSerial = 0;
    const std::string strFolder = FolderOf(strTarget) + "/";
    const auto nPid = static_cast<unsigned long>(::getpid());
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        std::string strName = strFolder + platform::detail::TempFileName(nPid, ++s_nSerial);
        const int fd =
            ::open(strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno != EEXIST && errno != EINTR)
                return -1;
            continue;
        }
        // Another save may take the new file for stale before it is locked:
        // then it holds the lock and is about to remove it, or the name no
        // longer leads to it, and another name is tried. A file system that
        // keeps no locks (flock fails otherwise) saves all the same: no
        // other save can take the lock there either, so none removes it.
        if (TakeTempLock(fd) && NamesOpenFile(AT_FDCWD, strName.c_str(), fd))
        {
            strTemp = std::move(strName);
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The same file (not one put in its place meanwhile).
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

CSaveFile::~CSaveFile()
{
    CSaveFile::Close(); // no derived part is left to dispatch to
}

BOOL CSaveFile::Fail(int nErrno, const std::string& strFileName, CFileException* pError)
{
    const CFileException error(CFileException::OsErrorToCause(nErrno), nErrno, strFileName);
    platform::SetLastOpenFailure(error);
    if (pError != nullptr)
        *pError = error;
    return FALSE;
}

// A device or a pipe, or a file that does not exist yet (bCreate): opened
// without waiting for a reader and without emptying anything.
BOOL CSaveFile::OpenInPlace(const std::string& strFileName, bool bCreate, CFileException* pError)
{
    const int nFlags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (bCreate ? O_CREAT | O_EXCL : 0);
    if (const int nWait = platform::detail::WouldWaitToOpen(m_strTarget, false))
        return Fail(nWait, strFileName, pError);
    int fd;
    do
        fd = ::open(m_strTarget.c_str(), nFlags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        // ENXIO is a pipe nothing reads from, or a device whose hardware is
        // not there: the latter is told as such.
        int nErrno = errno;
        struct stat named
        {
        };
        if (nErrno == ENXIO && ::stat(m_strTarget.c_str(), &named) == 0 && !S_ISFIFO(named.st_mode))
            nErrno = ENODEV;
        return Fail(nErrno, strFileName, pError);
    }
    struct stat st
    {
    };
    int nErrno = 0;
    if (::fstat(fd, &st) != 0)
        nErrno = errno;
    else if (S_ISDIR(st.st_mode))
        nErrno = EISDIR;
    else if (!bCreate && S_ISREG(st.st_mode))
        nErrno = EBUSY; // a file was put in the device's place meanwhile
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        nErrno = errno;
    if (nErrno != 0)
    {
        ::close(fd);
        return Fail(nErrno, strFileName, pError);
    }
    m_bCreated = bCreate;
    Attach(fd, strFileName);
    return TRUE;
}

BOOL CSaveFile::Open(const std::string& strFileName, UINT, CFileException* pError)
{
    Close();
    m_bNoTemporaryFile = false;
    m_strTarget = strFileName;
    if (strFileName.empty())
        return Fail(ENOENT, strFileName, pError);
    if (const int nErrno = FollowLinks(m_strTarget); nErrno != 0)
        return Fail(nErrno, strFileName, pError);
    if (NameOf(m_strTarget).empty())
        return Fail(EISDIR, strFileName, pError); // a folder's path ending in a slash

    struct stat st
    {
    };
    const bool bExists = ::stat(m_strTarget.c_str(), &st) == 0;
    if (!bExists && errno != ENOENT)
        return Fail(errno, strFileName, pError);
    if (bExists && S_ISDIR(st.st_mode))
        return Fail(EISDIR, strFileName, pError);
    if (bExists && !S_ISREG(st.st_mode))
        return OpenInPlace(strFileName, false, pError);

    // A file we may not write stays as it is, as opening it for writing
    // would leave it: renaming over it would replace it all the same.
    if (bExists && ::access(m_strTarget.c_str(), W_OK) != 0)
        return Fail(errno, strFileName, pError);

    RemoveStaleTempFiles(FolderOf(m_strTarget));
    std::string strTemp;
    const int fd = CreateTempBeside(m_strTarget, strTemp);
    if (fd < 0)
    {
        const int nErrno = errno;
        if (!bExists)
            return OpenInPlace(strFileName, true, pError);
        m_bNoTemporaryFile = true;
        return Fail(nErrno, strFileName, pError);
    }
    m_nTempSlot = platform::RegisterTempFile(strTemp);
    // The lock lives as long as one descriptor of the file is open: this one
    // keeps it from the commit's close until the file has its new name.
    m_nLockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);

    if (bExists)
    {
        // Keep the old file's owner where we may, and its permissions.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        {
            // Not ours to give away; the file is then owned by us.
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
    m_strTemp = std::move(strTemp);
    Attach(fd, strFileName);
    return TRUE;
}

void CSaveFile::Commit()
{
    if (!IsOpen())
        ThrowOsError(EBADF);
    if (m_strTemp.empty())
    {
        // A file we created must be on disk before it is kept; if it cannot
        // be, it goes again.
        if (m_bCreated && SyncFile(m_fd) != 0)
        {
            const int nErrno = errno;
            Close();
            ThrowOsError(nErrno);
        }
        m_bCreated = false;
        const int nResult = ::close(m_fd);
        m_fd = -1;
        if (nResult != 0 && errno != EINTR)
            ThrowOsError(errno);
        return;
    }
    // The bytes must be on disk before the new name points at them.
    if (SyncFile(m_fd) != 0)
    {
        const int nErrno = errno;
        Close();
        ThrowOsError(nErrno);
    }
    const int nResult = ::close(m_fd);
    m_fd = -1;
    if (nResult != 0 && errno != EINTR)
    {
        const int nErrno = errno;
        Close();
        ThrowOsError(nErrno);
    }
    if (::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
    {
        const int nErrno = errno;
        Close();
        ThrowOsError(nErrno);
    }
    m_strTemp.clear();
    platform::ForgetTempFile(m_nTempSlot);
    m_nTempSlot = -1;
    ReleaseTempLock();
}

void CSaveFile::ReleaseTempLock()
{
    if (m_nLockFd >= 0)
        ::close(m_nLockFd);
    m_nLockFd = -1;
}

void CSaveFile::Close()
{
    if (m_bCreated && IsOpen())
    {
        // A new file we created in place and did not finish: it goes, unless
        // something else has been put under its name meanwhile.
        struct stat open
        {
        };
        struct stat named
        {
        };
        if (::fstat(m_fd, &open) == 0 && ::lstat(m_strTarget.c_str(), &named) == 0 &&
            SameFile(open, named))
            ::unlink(m_strTarget.c_str());
    }
    m_bCreated = false;
    CFile::Close();
    if (!m_strTemp.empty())
    {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
        platform::ForgetTempFile(m_nTempSlot);
        m_nTempSlot = -1;
    }
    ReleaseTempLock();
}
