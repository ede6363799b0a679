// SPDX-License-Identifier: MIT
// Paths of the standard library from our UTF-8 strings and back, so that a
// folder named in any script is the same folder on every system (Windows
// takes the narrow strings of std::filesystem in its ANSI code page).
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
} // namespace platform
