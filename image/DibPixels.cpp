// SPDX-License-Identifier: MIT
#include "image/DibPixels.h"

#include "image/Dib.h"

PixelColour PixelColourAt(const CDib& dib, std::int64_t x, std::int64_t y)
{
    const std::int64_t nStored = dib.m_nHeight - 1 - y; // rows are stored bottom-up
    const std::int64_t nRowStart = nStored * dib.m_nRowBytes;
    const std::int64_t nBytes = dib.m_nImageBytes;
    if (dib.m_nBitCount == 24)
    {
        const std::int64_t nAt = nRowStart + x * 3;
        if (nAt + 3 > nBytes)
            return {};
        return {dib.m_lpBits[nAt + 2], dib.m_lpBits[nAt + 1], dib.m_lpBits[nAt]};
    }
    const int nBits = dib.m_nBitCount;
    const std::int64_t nBit = x * nBits;
    const std::int64_t nAt = nRowStart + nBit / 8;
    if (nAt >= nBytes || dib.m_lpPalette == nullptr)
        return {};
    // Pixels fill a byte from its most significant bits on.
    const int nShift = 8 - nBits - static_cast<int>(nBit % 8);
    const DWORD nIndex = static_cast<DWORD>((dib.m_lpBits[nAt] >> nShift) & ((1 << nBits) - 1));
    if (nIndex >= dib.m_nColors)
        return {};
    const RGBQUAD& entry = dib.m_lpPalette[nIndex];
    return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
}

BYTE LumaOf(PixelColour colour)
{
    // The weights in thousandths add up to 1000, so the largest sum is
    // 255 x 1000 + 500: the result fits a byte.
    return static_cast<BYTE>((299u * colour.r + 587u * colour.g + 114u * colour.b + 500u) / 1000u);
}

bool MakeGreyImage(const CDib& source, CDib& grey)
{
    if (&source == &grey || source.m_lpBuf == nullptr || source.m_lpBits == nullptr)
        return false;
    if (!grey.Create(source.m_nWidth, source.m_nHeight, 8, nullptr, -1) || grey.m_lpBits == nullptr)
        return false;
    const auto nRowBytes = static_cast<std::size_t>(grey.m_nRowBytes);
    for (LONG y = 0; y < source.m_nHeight; ++y)
    {
        BYTE* lpRow =
            grey.m_lpBits + static_cast<std::size_t>(source.m_nHeight - 1 - y) * nRowBytes;
        for (LONG x = 0; x < source.m_nWidth; ++x)
            lpRow[x] = LumaOf(PixelColourAt(source, x, y));
    }
    return true;
}
