// SPDX-License-Identifier: MIT
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Utf8Path.h"

class CTempDir
{
public:
    CTempDir()
    {
        // A name nobody has taken: creating a folder that exists fails.
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int nTry = 0; nTry < 100 && m_path.empty(); ++nTry)
        {
            std::filesystem::path candidate = base / ("helt-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec))
                m_path = std::move(candidate);
        }
    }
    ~CTempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
        {
            // A test may have made the folder read-only.
            std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
            std::filesystem::remove_all(m_path, ec);
        }
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // strName in UTF-8; so is the path returned.
    std::string File(const std::string& strName) const
    {
        return Utf8FromPath(m_path / PathFromUtf8(strName));
    }

    static std::filesystem::path PathFromUtf8(const std::string& str)
    {
        return platform::PathOfUtf8(str);
    }
    static std::string Utf8FromPath(const std::filesystem::path& path)
    {
        return platform::Utf8OfPath(path);
    }

private:
    std::filesystem::path m_path;
};

// strPath in UTF-8.
inline std::vector<unsigned char> ReadFileBytes(const std::string& strPath)
{
    std::ifstream in(CTempDir::PathFromUtf8(strPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& strPath, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(CTempDir::PathFromUtf8(strPath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
