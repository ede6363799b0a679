// SPDX-License-Identifier: MIT
#include "cli/CliNumbers.h"

#include <charconv>

std::optional<unsigned long> ParseDialogNumber(std::string_view strText)
{
    const auto nFirst = strText.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return std::nullopt;
    strText.remove_prefix(nFirst);
    strText.remove_suffix(strText.size() - 1 - strText.find_last_not_of(" \t"));
    if (strText.front() < '0' || strText.front() > '9')
        return std::nullopt;
    unsigned long nValue = 0;
    const auto [pEnd, ec] =
        std::from_chars(strText.data(), strText.data() + strText.size(), nValue);
    if (ec != std::errc() || pEnd != strText.data() + strText.size())
        return std::nullopt;
    return nValue;
}
