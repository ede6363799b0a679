// SPDX-License-Identifier: MIT
#include "ui/ReportPictures.h"

#include <algorithm>

#include "image/Dib.h"
#include "image/DibPixels.h"

namespace
{
using Rgb = PixelColour;

void SetPixel(CDib& dib, int x, int y, Rgb colour)
{
    BYTE* p = dib.m_lpBits + static_cast<std::size_t>(dib.m_nHeight - 1 - y) * dib.m_nRowBytes +
              static_cast<std::size_t>(x) * 3;
    p[0] = colour.b;
    p[1] = colour.g;
    p[2] = colour.r;
}

bool HoldsPixels(const CDib& dib)
{
    return dib.m_lpBuf != nullptr && dib.m_lpBits != nullptr && dib.m_nWidth > 0 &&
           dib.m_nHeight > 0;
}
} // namespace

bool MakeThumbnail(const CDib& src, int nHeight, int nMaxWidth, CDib& thumb)
{
    if (!HoldsPixels(src) || nHeight <= 0 || nMaxWidth <= 0)
        return false;
    const std::int64_t nSrcWidth = src.m_nWidth, nSrcHeight = src.m_nHeight;
    std::int64_t nWidth =
        std::max<std::int64_t>(1, (nSrcWidth * nHeight + nSrcHeight / 2) / nSrcHeight);
    std::int64_t nRows = nHeight;
    if (nWidth > nMaxWidth)
    {
        nWidth = nMaxWidth;
        nRows = std::max<std::int64_t>(1, (nSrcHeight * nMaxWidth + nSrcWidth / 2) / nSrcWidth);
    }
    if (!thumb.Create(static_cast<int>(nWidth), static_cast<int>(nRows), 24, nullptr, 0))
        return false;
    for (std::int64_t j = 0; j < nRows; ++j)
    {
        const std::int64_t y = (2 * j + 1) * nSrcHeight / (2 * nRows);
        for (std::int64_t i = 0; i < nWidth; ++i)
        {
            const std::int64_t x = (2 * i + 1) * nSrcWidth / (2 * nWidth);
            SetPixel(thumb, static_cast<int>(i), static_cast<int>(j), PixelColourAt(src, x, y));
        }
    }
    return true;
}
