// SPDX-License-Identifier: MIT
#include "image/ImageFileNames.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
bool EndsWithNoCase(const std::string& strPath, std::string_view strEnd)
{
    return strPath.size() >= strEnd.size() &&
           std::equal(strEnd.begin(), strEnd.end(),
                      strPath.end() - static_cast<std::ptrdiff_t>(strEnd.size()),
                      [](char a, char b)
                      {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}
} // namespace

bool IsPngFileName(const std::string& strPath)
{
    return EndsWithNoCase(strPath, ".png");
}

bool IsJpegFileName(const std::string& strPath)
{
    return EndsWithNoCase(strPath, ".jpg") || EndsWithNoCase(strPath, ".jpeg");
}
