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

namespace
{
// The number, or 2^32 for any number of 32 bits or more.
std::optional<std::uint64_t> ReadDigits(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    constexpr std::uint64_t kBeyond = std::uint64_t{UINT32_MAX} + 1;
    std::uint64_t nValue = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        nValue =
            std::min<std::uint64_t>(nValue * 10 + static_cast<std::uint64_t>(c - '0'), kBeyond);
    }
    return nValue;
}
} // namespace

std::optional<std::uint32_t> ReadUnsignedText(std::string_view text)
{
    // A number too large for 32 bits reads as the largest, so that it gets
    // the range message rather than the one for unreadable text.
    const std::optional<std::uint64_t> nValue = ReadDigits(text);
    if (!nValue)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*nValue, UINT32_MAX));
}

std::optional<std::uint32_t> ReadWholeUnsignedText(std::string_view text)
{
    const std::optional<std::uint64_t> nValue = ReadDigits(text);
    if (!nValue || *nValue > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(*nValue);
}
