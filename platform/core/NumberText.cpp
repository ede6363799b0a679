// SPDX-License-Identifier: MIT
#include "platform/core/NumberText.h"

#include <algorithm>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

std::optional<std::uint32_t> ReadUnsignedText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t nValue = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        // A number too large for 32 bits reads as the largest, so that it
        // gets the range message rather than the one for unreadable text.
        nValue =
            std::min<std::uint64_t>(nValue * 10 + static_cast<std::uint64_t>(c - '0'), UINT32_MAX);
    }
    return static_cast<std::uint32_t>(nValue);
}
