// SPDX-License-Identifier: MIT
// Where a pixel's byte lies in an image's pixel array.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

class CDib;

// The index in the pixel array of the byte that holds pixel (x, y), y counted
// from the top (rows are stored bottom row first): the pixel's first byte at
// 24 bits, the byte it shares with its neighbours below 8. -1 for a point
// outside the image, or an image without one.
std::int64_t PixelByteOffset(const CDib& dib, LONG x, LONG y);
