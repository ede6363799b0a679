// SPDX-License-Identifier: MIT
// How the data exchange reads a number out of a field: an unsigned decimal
// number, with blanks and tabs allowed before and after it. An empty field, a
// sign, letters or blanks inside the digits make the text unreadable, and so
// does a number too large for 32 bits (it is refused, never wrapped).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::uint32_t> ReadUnsignedText(std::string_view text);
