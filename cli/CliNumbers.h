// SPDX-License-Identifier: MIT
// Numbers typed on the command line, read as the key dialog reads its fields.
#pragma once

#include <optional>
#include <string_view>

// An unsigned decimal number with blanks and tabs allowed around it; nothing
// for an empty text, a sign, letters or a number too large to hold.
std::optional<unsigned long> ParseDialogNumber(std::string_view strText);
