// SPDX-License-Identifier: MIT
// Numbers as the measures are shown, by the commands and the window alike: a
// point for the decimals whatever the locale, and shares as percentages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// dValue with nDecimals digits after the point; "nan" / "inf" as such.
std::string FormatFixed(double dValue, int nDecimals);
// The same, with more decimals where a value that is not 0 would show as 0
// (one changed pixel in millions): until two significant digits show.
std::string FormatFixedNonZero(double dValue, int nDecimals);
// The figure, or "none" when there is none.
std::string FormatFixed(const std::optional<double>& value, int nDecimals);
// 100 nPart / nWhole with nDecimals digits and a '%' sign; "0.00 %" of nothing.
std::string FormatShare(std::uint64_t nPart, std::uint64_t nWhole, int nDecimals = 2);
// nPart / nWhole as a fraction for CSV files, with 10 significant digits.
std::string FormatRatio(std::uint64_t nPart, std::uint64_t nWhole);
