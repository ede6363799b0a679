// SPDX-License-Identifier: MIT
// A small 5 x 7 pixel font for the labels of the plots: digits, capital
// letters (small letters are drawn as capitals) and some punctuation.
#pragma once

#include <array>

#include "platform/core/Types.h"

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6; // one column of space between letters

// Seven rows, top first; bit 4 of a row is its leftmost pixel. A character
// that the font lacks gets a hollow box.
std::array<BYTE, kGlyphHeight> GlyphRows(char c);
