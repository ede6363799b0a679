// SPDX-License-Identifier: MIT
// The parts of the C++20 library that the oldest library the programs are
// built with lacks: libc++ 13, which Debian's emscripten brings, has neither
// std::bit_cast nor std::to_chars for floating point. Elsewhere these are the
// standard's own.
#pragma once

#include <bit>
#include <charconv>
#include <cstdio>
#include <type_traits>

namespace stdcompat
{
#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
#endif

enum class CharsFormat
{
    fixed,
    general
};

// std::to_chars(first, last, dValue, format, nPrecision) for the fixed and the
// general format: the end of the characters written, or last when they do
// not fit. The fallback is the C library's printf, which gives the same
// characters in the C locale, the only one that library has.
inline char* ToChars(char* first, char* last, double dValue, CharsFormat format, int nPrecision)
{
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    const int n = std::snprintf(first, static_cast<std::size_t>(last - first),
                                format == CharsFormat::fixed ? "%.*f" : "%.*g", nPrecision, dValue);
    return n < 0 || n >= last - first ? last : first + n;
#else
    const auto result = std::to_chars(first, last, dValue,
                                      format == CharsFormat::fixed ? std::chars_format::fixed
                                                                   : std::chars_format::general,
                                      nPrecision);
    return result.ec == std::errc{} ? result.ptr : last;
#endif
}
} // namespace stdcompat
