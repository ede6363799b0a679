// SPDX-License-Identifier: MIT
// Labels are UTF-8 (file names among them): both painters walk them
// character by character and treat a broken sequence alike.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the UTF-8 sequence at the start of strText, 0 if it is none.
std::size_t Utf8Length(std::string_view strText);
// The code point of the sequence of nLength (from Utf8Length, not 0) bytes
// at the start of strText.
char32_t Utf8CodePoint(std::string_view strText, std::size_t nLength);
