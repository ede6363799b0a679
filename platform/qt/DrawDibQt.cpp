// SPDX-License-Identifier: MIT
#include "platform/qt/DrawDibQt.h"

#include <QPainter>
#include <array>
#include <cstdint>

namespace
{
// Larger destinations than this are refused rather than allocated.
constexpr int kMaxExtent = 1 << 14;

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
    switch (geometry.nBitCount)
    {
    case 1:
    case 2:
    case 4:
    case 8:
    case 24:
        break;
    default:
        return false;
    }
    if (header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0)
        return false;
    geometry.nWidth = header.biWidth;
    geometry.bTopDown = header.biHeight < 0;
    geometry.nHeight = geometry.bTopDown ? -static_cast<std::int64_t>(header.biHeight)
                                         : static_cast<std::int64_t>(header.biHeight);
    geometry.nRowBytes = DibRowBytes(geometry.nWidth, geometry.nBitCount);
    return true;
}
} // namespace

QImage StretchDib(const DrawDibSource& src, int dx, int dy)
{
    Geometry g;
    if (!GeometryOf(src, g) || dx <= 0 || dy <= 0 || dx > kMaxExtent || dy > kMaxExtent)
        return {};

    // The palette as colours; indices beyond it are black.
    std::array<QRgb, 256> palette{};
    palette.fill(qRgb(0, 0, 0));
    const DWORD nColors = src.lpPalette != nullptr ? std::min<DWORD>(src.nColors, 256) : 0;
    for (DWORD i = 0; i < nColors; ++i)
        palette[i] =
            qRgb(src.lpPalette[i].rgbRed, src.lpPalette[i].rgbGreen, src.lpPalette[i].rgbBlue);

    QImage picture(dx, dy, QImage::Format_RGB32);
    for (int j = 0; j < dy; ++j)
    {
        // The source row under the centre of destination row j, counted from the top.
        const std::int64_t nRow = (2 * static_cast<std::int64_t>(j) + 1) * g.nHeight / (2 * dy);
        const std::int64_t nStored = g.bTopDown ? nRow : g.nHeight - 1 - nRow;
        const std::int64_t nRowStart = nStored * g.nRowBytes;
        auto* pLine = reinterpret_cast<QRgb*>(picture.scanLine(j));
        for (int i = 0; i < dx; ++i)
        {
            const std::int64_t nColumn =
                (2 * static_cast<std::int64_t>(i) + 1) * g.nWidth / (2 * dx);
            QRgb colour = qRgb(0, 0, 0);
            if (g.nBitCount == 24)
            {
                const std::int64_t nAt = nRowStart + nColumn * 3;
                if (nAt + 3 <= static_cast<std::int64_t>(src.nBitsBytes))
                    colour = qRgb(src.lpBits[nAt + 2], src.lpBits[nAt + 1], src.lpBits[nAt]);
            }
            else
            {
                const std::int64_t nBit = nColumn * g.nBitCount;
                const std::int64_t nAt = nRowStart + nBit / 8;
                if (nAt < static_cast<std::int64_t>(src.nBitsBytes))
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
    return picture;
}

bool CQtDrawDibService::Draw(HDC hdc, int x, int y, int dx, int dy, const DrawDibSource& src)
{
    auto* pPainter = static_cast<QPainter*>(hdc);
    if (pPainter == nullptr || !pPainter->isActive())
        return false;
    const QImage picture = StretchDib(src, dx, dy);
    if (picture.isNull())
        return false;
    pPainter->drawImage(x, y, picture);
    return true;
}
