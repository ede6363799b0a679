// SPDX-License-Identifier: MIT
// Paths of the standard library from our UTF-8 strings and back, so that a
// folder named in any script is the same folder on every system (Windows
// takes the narrow strings of std::filesystem in its ANSI code page); and the
// two things every host does with a path in text: join a folder and a name,
// and take the name off a path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform
{
inline std::filesystem::path PathOfUtf8(std::string_view str)
{
    return std::filesystem::path(std::u8string(str.begin(), str.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path)
{
    const std::u8string str = path.u8string();
    return {str.begin(), str.end()};
}

// A file in a folder, joined as std::filesystem joins them: the system's
// separator between the two unless the folder ends in one, the name alone
// when the folder is "" or the name is absolute.
inline std::string JoinPath(std::string_view strFolder, std::string_view strName)
{
    return Utf8OfPath(PathOfUtf8(strFolder) / PathOfUtf8(strName));
}

// The file's name without its folder ("p1.bmp" of "lab/p1.bmp"): what follows
// the last separator, '/' or '\\' on every system (a name typed or shown as
// Windows writes it is cut the same everywhere); the whole text when there is
// none, "" when the path ends in one.
inline std::string FileNameOf(std::string_view strPath)
{
    const std::size_t nSlash = strPath.find_last_of("/\\");
    return std::string(nSlash == std::string_view::npos ? strPath : strPath.substr(nSlash + 1));
}
} // namespace platform
