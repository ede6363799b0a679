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

// The source pixel (column or row) under the centre of stretched pixel i,
// when nSource pixels are stretched to nStretched: nearest neighbour, never
// smoothed, and at a whole zoom factor z simply i / z. Exact in 64 bits for
// every i < nStretched of 32-bit counts.
constexpr std::int64_t SampledIndex(std::int64_t i, std::int64_t nSource, std::int64_t nStretched)
{
    return (2 * i + 1) * nSource / (2 * nStretched);
}

// Whether src can be drawn into a dx x dy rectangle: a 1, 2, 4, 8 or 24-bit
// uncompressed image with pixels and a rectangle of 1..kMaxStretchExtent.
bool CanStretchDib(const DrawDibSource& src, int dx, int dy);
// Whether the part can be drawn: the stretched picture is at least 1 x 1,
// the part lies inside it and is 1..kMaxStretchExtent each way.
bool CanStretchDibPart(const DrawDibSource& src, const StretchPart& part);

// Writes the dx x dy picture, rows from the top, each pixel 0xFFRRGGBB,
// into pOut (nStride pixels from one row to the next). Palette indices
// beyond the palette and pixels beyond the readable bytes are black.
// Returns false, writing nothing, when src cannot be drawn (or memory for
// the column table runs out).
bool StretchDibInto(const DrawDibSource& src, int dx, int dy, std::uint32_t* pOut,
                    std::size_t nStride);
// The same for a part: pixel (i, j) of the output is pixel (part.x + i,
// part.y + j) of the whole stretched picture.
bool StretchDibPartInto(const DrawDibSource& src, const StretchPart& part, std::uint32_t* pOut,
                        std::size_t nStride);
