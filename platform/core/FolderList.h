// SPDX-License-Identifier: MIT
// What a folder holds, read from the system directly. The standard library's
// folder iterators end the program when they run out of memory (their
// allocations happen inside functions that may not throw); these throw
// std::bad_alloc like any other allocation.
#pragma once

#include <string>
#include <vector>

namespace platform
{
struct FolderEntry
{
    std::string strName;      // UTF-8, without the folder
    bool bFolder = false;     // a folder itself (a link to one is not)
    bool bRegular = false;    // a regular file (a link to one is not)
    bool bFolderLink = false; // Windows: a link to a folder, removed as a folder is
};

// The entries of a folder but "." and "..", in the system's order. False,
// with the system's reason in strWhy, when the folder cannot be read.
bool ListFolder(const std::string& strFolder, std::vector<FolderEntry>& entries,
                std::string& strWhy);
// Removes a folder with everything in it, links removed, never followed.
// False when something could not be removed.
bool RemoveFolderTree(const std::string& strFolder);

// The system's own removals, one entry each: a file or a link to a file, and
// an empty folder or a link to a folder. False when it could not be removed.
bool RemoveFolderEntry(const std::string& strPath);
bool RemoveEmptyFolder(const std::string& strPath);
} // namespace platform
