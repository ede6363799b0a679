// SPDX-License-Identifier: MIT
// How the data exchange and the command line read a number: an unsigned
// decimal number, with blanks and tabs allowed before and after it. An empty
// field, a sign, letters or blanks inside the digits make the text
// unreadable. Digits worth more than 32 bits hold read as 4294967295, the
// largest (saturated, never wrapped), so that range checks refuse them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::uint32_t> ReadUnsignedText(std::string_view text);
// The same where every number of 32 bits is allowed, so that no range check
// can tell a saturated one: digits worth more make the text unreadable.
std::optional<std::uint32_t> ReadWholeUnsignedText(std::string_view text);
