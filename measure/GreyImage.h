// SPDX-License-Identifier: MIT
// An 8-bit grey image as the measures see it: width x height levels, top row
// first, without the fill bytes that pad each stored row to 4 bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CDib;

struct GreyImage
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<BYTE> levels; // nWidth x nHeight, row by row from the top

    BYTE At(int x, int y) const
    {
        return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                      static_cast<std::size_t>(x)];
    }
};

// Levels where they stand, row by row: in an 8-bit image (stored bottom row
// first, each row padded) or in a GreyImage.
struct GreyRows
{
    int nWidth = 0;
    int nHeight = 0;
    const BYTE* lpTop = nullptr; // the top row's first level
    std::ptrdiff_t nStride = 0;  // from one row to the one below it; negative in an image

    // Row y, counted from the top, without its fill bytes.
    std::span<const BYTE> Row(int y) const
    {
        return {lpTop + static_cast<std::ptrdiff_t>(y) * nStride, static_cast<std::size_t>(nWidth)};
    }
};
GreyRows RowsOf(const GreyImage& image);
// False, with the reason in strWhy, as GreyImageFromDib.
bool GreyRowsOfDib(const CDib& dib, GreyRows& rows, std::string& strWhy);

// The levels of an 8-bit image (its pixel bytes; with a grey palette they are
// its grey levels). False, with the reason in strWhy, for an image that holds
// none or has another bit count.
bool GreyImageFromDib(const CDib& dib, GreyImage& image, std::string& strWhy);
// Makes dib an 8-bit image with the grey ramp palette that shows the levels.
// False when the image could not be made (it has said why).
bool DibFromGreyImage(const GreyImage& image, CDib& dib);
