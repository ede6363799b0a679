// SPDX-License-Identifier: MIT
#include "platform/core/SaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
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
// relative link is taken from the folder of the link. A loop is left to
// open() to report.
std::string FollowLinks(std::string strPath)
{
    for (int nHops = 0; nHops < 40; ++nHops)
    {
        struct stat st
        {
        };
        if (::lstat(strPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return strPath;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(strPath.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return strPath;
        std::string strTarget(target.data(), static_cast<std::size_t>(n));
        if (strTarget.empty() || strTarget[0] != '/')
            strTarget = FolderOf(strPath) + "/" + strTarget;
        strPath = std::move(strTarget);
    }
    return strPath;
}

// Creates a new file beside the target, readable and writable as a newly
// created file would be (mode 0666 less the umask). -1 when none can be made.
int CreateTempBeside(const std::string& strTarget, std::string& strTemp)
{
    static unsigned long s_nSerial = 0;
    const std::string strStem =
        FolderOf(strTarget) + "/." + NameOf(strTarget) + "." + std::to_string(::getpid()) + "-";
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        std::string strName = strStem + std::to_string(++s_nSerial) + ".tmp";
        const int fd =
            ::open(strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            strTemp = std::move(strName);
            return fd;
        }
        if (errno != EEXIST && errno != EINTR)
            return -1;
    }
    return -1;
}
} // namespace

CSaveFile::~CSaveFile()
{
    Close();
}

BOOL CSaveFile::Open(const std::string& strFileName, UINT, CFileException* pError)
{
    Close();
    m_strTarget = FollowLinks(strFileName);

    struct stat st
    {
    };
    const bool bExists = ::stat(m_strTarget.c_str(), &st) == 0;
    // Not a regular file, or no file name to put a temporary name beside.
    if ((bExists && !S_ISREG(st.st_mode)) || NameOf(m_strTarget).empty())
        return CFile::Open(m_strTarget, modeCreate | modeWrite, pError);

    // A file we may not write stays as it is, as opening it for writing
    // would leave it: renaming over it would replace it all the same.
    if (bExists && ::access(m_strTarget.c_str(), W_OK) != 0)
    {
        if (pError != nullptr)
            *pError = CFileException(CFileException::OsErrorToCause(errno), errno, strFileName);
        return FALSE;
    }

    std::string strTemp;
    const int fd = CreateTempBeside(m_strTarget, strTemp);
    if (fd < 0)
        return CFile::Open(m_strTarget, modeCreate | modeWrite, pError);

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
        const int nResult = ::close(m_fd);
        m_fd = -1;
        if (nResult != 0 && errno != EINTR)
            ThrowOsError(errno);
        return;
    }
    // The bytes must be on disk before the new name points at them.
    if (::fsync(m_fd) != 0)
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
}

void CSaveFile::Close()
{
    CFile::Close();
    if (!m_strTemp.empty())
    {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}
