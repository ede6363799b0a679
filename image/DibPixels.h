// SPDX-License-Identifier: MIT
// The picture an image shows, pixel by pixel, whatever its bit count.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

class CDib;

struct PixelColour
{
    BYTE r = 0, g = 0, b = 0;
};

// The colour of pixel (x, y), y counted from the top, through the palette for
// 1, 2, 4 and 8 bits; black where the pixel array or the palette does not
// reach.
PixelColour PixelColourAt(const CDib& dib, std::int64_t x, std::int64_t y);

// The grey level of a colour: its luma 0.299 R + 0.587 G + 0.114 B rounded
// half up, computed exactly in integers.
BYTE LumaOf(PixelColour colour);

// Makes grey an 8-bit image of source's picture, of the same size, with the
// grey palette: each pixel the luma of its colour. False when source holds no
// image or is grey itself, or when grey could not be made: too large at 8
// bits a pixel, or out of memory (then grey has said so).
bool MakeGreyImage(const CDib& source, CDib& grey);
