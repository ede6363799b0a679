// SPDX-License-Identifier: MIT
#include "platform/core/FolderList.h"

namespace platform
{
bool RemoveFolderTree(const std::string& strFolder)
{
    std::vector<FolderEntry> entries;
    std::string strWhy;
    bool bRemoved = ListFolder(strFolder, entries, strWhy);
    for (const FolderEntry& entry : entries)
    {
        const std::string strPath = strFolder + "/" + entry.strName;
        const bool bEntry = entry.bFolder       ? RemoveFolderTree(strPath)
                            : entry.bFolderLink ? RemoveEmptyFolder(strPath)
                                                : RemoveFolderEntry(strPath);
        bRemoved = bEntry && bRemoved;
    }
    return RemoveEmptyFolder(strFolder) && bRemoved;
}
} // namespace platform
