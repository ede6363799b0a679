// SPDX-License-Identifier: MIT
#include "image/DibGeometry.h"

#include <limits>

DWORD DibPaletteEntries(DWORD dwClrUsed, int nBitCount)
{
    if (dwClrUsed != 0)
        return dwClrUsed;
    switch (nBitCount)
    {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool ComputeDibGeometry(const BITMAPINFOHEADER& header, CDibGeometry& geometry)
{
    constexpr std::int64_t kMaxLong = std::numeric_limits<LONG>::max();
    constexpr std::int64_t kMaxDword = std::numeric_limits<DWORD>::max();

    const std::int64_t nWidth = header.biWidth;
    const std::int64_t nHeight = header.biHeight;
    const int nBitCount = header.biBitCount;
    if (!IsDibBitCount(nBitCount) || nWidth <= 0 || nHeight <= 0)
        return false;
    // Each product fits in 64 bits: the factors are below 2^31 and 2^5.
    const std::int64_t nRowBytes = DibRowBytes(nWidth, nBitCount);
    if (nRowBytes > kMaxLong || nRowBytes > kMaxDword / nHeight)
        return false;
    // Users of the image count pixels as width x height in a LONG.
    if (nWidth > kMaxLong / nHeight)
        return false;

    geometry.nWidth = static_cast<LONG>(nWidth);
    geometry.nHeight = static_cast<LONG>(nHeight);
    geometry.nBitCount = static_cast<WORD>(nBitCount);
    geometry.nRowBytes = static_cast<LONG>(nRowBytes);
    geometry.nImageBytes = static_cast<DWORD>(nRowBytes * nHeight);
    geometry.nColors = DibPaletteEntries(header.biClrUsed, nBitCount);
    return true;
}

// Entry k gets the level k x 256 / (n - 1), the last one 255. A single entry
// is black.
void WriteGreyRamp(RGBQUAD* lpPalette, DWORD nColors)
{
    const DWORD dwStep = nColors > 1 ? 256 / (nColors - 1) : 0;
    DWORD dwLevel = 0;
    for (DWORD k = 0; k < nColors; ++k)
    {
        const auto nLevel = static_cast<BYTE>(dwLevel);
        lpPalette[k] = RGBQUAD{nLevel, nLevel, nLevel, 0};
        dwLevel += dwStep;
        if (dwLevel >= 256)
            dwLevel = 255;
    }
}
