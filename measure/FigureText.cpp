// SPDX-License-Identifier: MIT
#include "measure/FigureText.h"

#include <cmath>

#include "platform/core/StdCompat.h"

std::string FormatFixed(double dValue, int nDecimals)
{
    if (std::isnan(dValue))
        return "nan";
    if (std::isinf(dValue))
        return dValue > 0 ? "inf" : "-inf";
    char szText[400];
    char* pEnd = stdcompat::ToChars(szText, szText + sizeof szText, dValue,
                                    stdcompat::CharsFormat::fixed, nDecimals);
    return std::string(szText, pEnd);
}

std::string FormatFixedNonZero(double dValue, int nDecimals)
{
    const double dMagnitude = std::fabs(dValue);
    if (dMagnitude > 0 && std::isfinite(dMagnitude) &&
        dMagnitude < 0.5 * std::pow(10.0, -nDecimals))
        nDecimals = static_cast<int>(-std::floor(std::log10(dMagnitude))) + 1;
    return FormatFixed(dValue, nDecimals);
}

std::string FormatFixed(const std::optional<double>& value, int nDecimals)
{
    return value ? FormatFixed(*value, nDecimals) : "none";
}

std::string FormatShare(std::uint64_t nPart, std::uint64_t nWhole, int nDecimals)
{
    const double dShare =
        nWhole == 0 ? 0.0 : 100.0 * static_cast<double>(nPart) / static_cast<double>(nWhole);
    return FormatFixed(dShare, nDecimals) + " %";
}

std::string FormatRatio(std::uint64_t nPart, std::uint64_t nWhole)
{
    const double dRatio =
        nWhole == 0 ? 0.0 : static_cast<double>(nPart) / static_cast<double>(nWhole);
    char szText[64];
    char* pEnd = stdcompat::ToChars(szText, szText + sizeof szText, dRatio,
                                    stdcompat::CharsFormat::general, 10);
    return std::string(szText, pEnd);
}
