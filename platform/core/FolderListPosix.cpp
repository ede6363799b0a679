// SPDX-License-Identifier: MIT
#include "platform/core/FolderList.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
bool ListFolder(const std::string& strFolder, std::vector<FolderEntry>& entries,
                std::string& strWhy)
{
    DIR* pDir = ::opendir(strFolder.c_str());
    if (pDir == nullptr)
    {
        strWhy = std::strerror(errno);
        return false;
    }
    const int nDirFd = ::dirfd(pDir);
    try
    {
        while (const dirent* pEntry = ::readdir(pDir))
        {
            const std::string strName = pEntry->d_name;
            if (strName == "." || strName == "..")
                continue;
            struct stat st
            {
            };
            const bool bStat = ::fstatat(nDirFd, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
            entries.push_back(
                {strName, bStat && S_ISDIR(st.st_mode), bStat && S_ISREG(st.st_mode)});
        }
    }
    catch (...)
    {
        ::closedir(pDir);
        throw;
    }
    ::closedir(pDir);
    return true;
}

bool RemoveFolderEntry(const std::string& strPath)
{
    return ::unlink(strPath.c_str()) == 0;
}

bool RemoveEmptyFolder(const std::string& strPath)
{
    return ::rmdir(strPath.c_str()) == 0;
}
} // namespace platform
