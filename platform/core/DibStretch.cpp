// SPDX-License-Identifier: MIT
#include "platform/core/DibStretch.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace
{
struct Geometry
{
    std::int64_t nWidth = 0;
    std::int64_t nHeight = 0;
    std::int64_t nRowBytes = 0;
    bool bTopDown = false;
    int nBitCount = 0;
};

bool GeometryOf(const DrawDibSource& src, Geometry& geometry)
{
    if (src.lpbi == nullptr || src.lpBits == nullptr)
        return false;
    const BITMAPINFOHEADER& header = *src.lpbi;
    geometry.nBitCount = header.biBitCount;
    if (!IsDibBitCount(geometry.nBitCount))
        return false;
    if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0)
        return false;
    geometry.nWidth = header.biWidth;
    geometry.bTopDown = header.biHeight < 0;
    geometry.nHeight = geometry.bTopDown ? -static_cast<std::int64_t>(header.biHeight)
                                         : static_cast<std::int64_t>(header.biHeight);
    geometry.nRowBytes = DibRowBytes(geometry.nWidth, geometry.nBitCount);
    return true;
}

constexpr std::uint32_t Rgb(BYTE red, BYTE green, BYTE blue)
{
    return 0xFF000000U | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}
} // namespace

bool CanStretchDib(const DrawDibSource& src, int dx, int dy)
{
    return CanStretchDibPart(src, {dx, dy, 0, 0, dx, dy});
}

bool CanStretchDibPart(const DrawDibSource& src, const StretchPart& part)
{
    Geometry g;
    return GeometryOf(src, g) && part.nWidth > 0 && part.nHeight > 0 && part.x >= 0 &&
           part.y >= 0 && part.cx > 0 && part.cy > 0 && part.cx <= kMaxStretchExtent &&
           part.cy <= kMaxStretchExtent && part.x <= part.nWidth - part.cx &&
           part.y <= part.nHeight - part.cy;
}

bool StretchDibInto(const DrawDibSource& src, int dx, int dy, std::uint32_t* pOut,
                    std::size_t nStride)
{
    return StretchDibPartInto(src, {dx, dy, 0, 0, dx, dy}, pOut, nStride);
}

bool StretchDibPartInto(const DrawDibSource& src, const StretchPart& part, std::uint32_t* pOut,
                        std::size_t nStride)
{
    if (pOut == nullptr || !CanStretchDibPart(src, part) ||
        nStride < static_cast<std::size_t>(part.cx))
        return false;
    Geometry g;
    GeometryOf(src, g);

    // The palette as colours; indices beyond it are black.
    std::array<std::uint32_t, 256> palette{};
    palette.fill(Rgb(0, 0, 0));
    const DWORD nColors = src.lpPalette != nullptr ? std::min<DWORD>(src.nColors, 256) : 0;
    for (DWORD i = 0; i < nColors; ++i)
        palette[i] =
            Rgb(src.lpPalette[i].rgbRed, src.lpPalette[i].rgbGreen, src.lpPalette[i].rgbBlue);

    // The source column of each output column, worked out once rather than
    // once a row: scrolling a zoomed picture redraws a window's worth each time.
    std::vector<std::int64_t> columns;
    try
    {
        columns.resize(static_cast<std::size_t>(part.cx));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (int i = 0; i < part.cx; ++i)
        columns[static_cast<std::size_t>(i)] = SampledIndex(part.x + i, g.nWidth, part.nWidth);

    const auto nBytes = static_cast<std::int64_t>(src.nBitsBytes);
    for (int j = 0; j < part.cy; ++j)
    {
        // The source row, counted from the top.
        const std::int64_t nRow = SampledIndex(part.y + j, g.nHeight, part.nHeight);
        const std::int64_t nStored = g.bTopDown ? nRow : g.nHeight - 1 - nRow;
        const std::int64_t nRowStart = nStored * g.nRowBytes;
        std::uint32_t* pLine = pOut + static_cast<std::size_t>(j) * nStride;
        for (int i = 0; i < part.cx; ++i)
        {
            const std::int64_t nColumn = columns[static_cast<std::size_t>(i)];
            std::uint32_t colour = Rgb(0, 0, 0);
            if (g.nBitCount == 24)
            {
                const std::int64_t nAt = nRowStart + nColumn * 3;
                if (nAt + 3 <= nBytes)
                    colour = Rgb(src.lpBits[nAt + 2], src.lpBits[nAt + 1], src.lpBits[nAt]);
            }
            else
            {
                const std::int64_t nBit = nColumn * g.nBitCount;
                const std::int64_t nAt = nRowStart + nBit / 8;
                if (nAt < nBytes)
                {
                    // Pixels fill a byte from its most significant bits on.
                    const int nShift = 8 - g.nBitCount - static_cast<int>(nBit % 8);
                    const int nIndex = (src.lpBits[nAt] >> nShift) & ((1 << g.nBitCount) - 1);
                    colour = palette[static_cast<std::size_t>(nIndex)];
                }
            }
            pLine[i] = colour;
        }
    }
    return true;
}
