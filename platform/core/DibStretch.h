// SPDX-License-Identifier: MIT
// The picture a DIB gives stretched into a rectangle, for the drawing back
// ends: only the destination's pixels are sampled, each straight from the
// pixel array, so the cost follows the rectangle, never the image, and
// nothing outside what the source gives is ever read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/DrawDib.h"

// Larger destinations than this are refused rather than allocated.
constexpr int kMaxStretchExtent = 1 << 14;

// Whether src can be drawn into a dx x dy rectangle: a 1, 2, 4, 8 or 24-bit
// uncompressed image with pixels and a rectangle of 1..kMaxStretchExtent.
bool CanStretchDib(const DrawDibSource& src, int dx, int dy);

// Writes the dx x dy picture, rows from the top, each pixel 0xFFRRGGBB,
// into pOut (nStride pixels from one row to the next). Palette indices
// beyond the palette and pixels beyond the readable bytes are black.
// Returns false, writing nothing, when src cannot be drawn.
bool StretchDibInto(const DrawDibSource& src, int dx, int dy, std::uint32_t* pOut,
                    std::size_t nStride);
