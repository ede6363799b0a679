// SPDX-License-Identifier: MIT
#include "figure/Utf8.h"

std::size_t Utf8Length(std::string_view strText)
{
    if (strText.empty())
        return 0;
    const auto nLead = static_cast<unsigned char>(strText[0]);
    const std::size_t nLength = nLead < 0x80             ? 1
                                : (nLead & 0xE0) == 0xC0 ? 2
                                : (nLead & 0xF0) == 0xE0 ? 3
                                : (nLead & 0xF8) == 0xF0 ? 4
                                                         : 0;
    if (nLength == 0 || nLength > strText.size() || (nLength == 2 && nLead < 0xC2) ||
        (nLength == 4 && nLead > 0xF4))
        return 0;
    for (std::size_t i = 1; i < nLength; ++i)
        if ((static_cast<unsigned char>(strText[i]) & 0xC0) != 0x80)
            return 0;
    return nLength;
}

char32_t Utf8CodePoint(std::string_view strText, std::size_t nLength)
{
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(strText[0]) & kLeadBits[nLength];
    for (std::size_t i = 1; i < nLength; ++i)
        c = (c << 6) | (static_cast<unsigned char>(strText[i]) & 0x3F);
    return c;
}
