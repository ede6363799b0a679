// SPDX-License-Identifier: MIT
#include "cli/StagedFolder.h"

#include <filesystem>

#include "platform/core/FolderList.h"
#include "platform/core/Utf8Path.h"

namespace fs = std::filesystem;

namespace
{
// The target without a trailing separator, so that it has a name.
fs::path Named(const std::string& strTarget)
{
    fs::path path = platform::PathOfUtf8(strTarget);
    if (!path.has_filename() && path.has_parent_path())
        path = path.parent_path();
    return path;
}
} // namespace

std::string CStagedFolder::TargetProblem(const std::string& strTarget)
{
    const fs::path target = Named(strTarget);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (ec)
        return ec.message();
    if (status.type() != fs::file_type::directory)
        return "is not a folder";
    std::vector<platform::FolderEntry> entries;
    std::string strWhy;
    if (!platform::ListFolder(platform::Utf8OfPath(target), entries, strWhy))
        return strWhy;
    if (!entries.empty())
        return "holds files already; give a new or empty folder";
    return {};
}

CStagedFolder::~CStagedFolder()
{
    Discard();
}

void CStagedFolder::Discard()
{
    if (m_strStaged.empty())
        return;
    platform::RemoveFolderTree(m_strStaged);
    m_strStaged.clear();
}

bool CStagedFolder::Begin(const std::string& strTarget, std::string& strWhy)
{
    const fs::path target = Named(strTarget);
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec)
    {
        strWhy = ec.message();
        return false;
    }
    for (int n = 0; n < 1000; ++n)
    {
        std::string strName(1, '.');
        strName += platform::Utf8OfPath(target.filename());
        strName += ".vorn-staged-";
        strName += std::to_string(n);
        // Named before it exists, so that the folder is always removed.
        std::string strStaged = platform::Utf8OfPath(parent / platform::PathOfUtf8(strName));
        std::string strTargetPath = platform::Utf8OfPath(target);
        if (fs::create_directory(platform::PathOfUtf8(strStaged), ec))
        {
            m_strTarget = std::move(strTargetPath);
            m_strStaged = std::move(strStaged);
            return true;
        }
        if (ec)
        {
            strWhy = ec.message();
            return false;
        }
    }
    strWhy = "no temporary folder could be made beside it";
    return false;
}

bool CStagedFolder::Commit(std::string& strWhy)
{
    const fs::path target = platform::PathOfUtf8(m_strTarget);
    std::error_code ec;
    // An empty folder that was there is replaced; one that filled meanwhile stays.
    std::vector<platform::FolderEntry> entries;
    std::string strListWhy;
    if (platform::ListFolder(m_strTarget, entries, strListWhy) && entries.empty())
        fs::remove(target, ec);
    fs::rename(platform::PathOfUtf8(m_strStaged), target, ec);
    if (ec)
    {
        strWhy = ec.message();
        return false;
    }
    m_strStaged.clear();
    return true;
}
