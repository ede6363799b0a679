// SPDX-License-Identifier: MIT
// The geometry rules of an image, shared by making images and loading them.
#pragma once

#include <cstdint>

#include "platform/core/BitmapTypes.h"

struct CDibGeometry
{
    LONG nWidth = 0;
    LONG nHeight = 0;
    WORD nBitCount = 0;
    LONG nRowBytes = 0;
    DWORD nImageBytes = 0;
    DWORD nColors = 0;

    bool operator==(const CDibGeometry&) const = default;
};

// Palette entries: biClrUsed when it is not 0 (as it stands, also above 256
// and for 24 bits); otherwise 2, 4, 16 or 256 for 1, 2, 4 or 8 bits, 0 for 24.
DWORD DibPaletteEntries(DWORD dwClrUsed, int nBitCount);

// The geometry of a header with an accepted bit count. False when the image
// is not one we can hold: width or height 0 or less, or a row, the pixel array
// or width x height too large for the image's 32-bit sizes.
bool ComputeDibGeometry(const BITMAPINFOHEADER& header, CDibGeometry& geometry);

// The grey palette of n entries: entry k gets the level k x (256 / (n - 1)),
// capped at 255 (so the last is 255); a single entry is black.
void WriteGreyRamp(RGBQUAD* lpPalette, DWORD nColors);
