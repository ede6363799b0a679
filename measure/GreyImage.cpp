// SPDX-License-Identifier: MIT
#include "measure/GreyImage.h"

#include <cstdint>
#include <cstring>

#include "image/Dib.h"
#include "image/DibInvariant.h"

bool GreyRowsOfDib(const CDib& dib, GreyRows& rows, std::string& strWhy)
{
    if (dib.m_lpBuf == nullptr || dib.m_lpBits == nullptr)
    {
        strWhy = "holds no image";
        return false;
    }
    if (dib.m_nBitCount != 8)
    {
        strWhy = "has " + std::to_string(dib.m_nBitCount) + " bits per pixel, not 8";
        return false;
    }
    const std::int64_t nWidth = dib.m_nWidth, nHeight = dib.m_nHeight, nRow = dib.m_nRowBytes;
    // The image checked its sizes when it was made; its rows are read only
    // when they still agree and lie inside the pixel array.
    if (!CheckDibInvariant(dib).empty() || nWidth <= 0 || nHeight <= 0 || nRow < nWidth ||
        nRow * nHeight > dib.m_nImageBytes)
    {
        strWhy = "has a size that its pixel array does not hold";
        return false;
    }
    rows = {static_cast<int>(nWidth), static_cast<int>(nHeight),
            dib.m_lpBits + (nHeight - 1) * nRow, -static_cast<std::ptrdiff_t>(nRow)};
    return true;
}

GreyRows RowsOf(const GreyImage& image)
{
    // An image whose levels do not fill its size is read as none.
    if (image.nWidth <= 0 || image.nHeight <= 0 ||
        image.levels.size() !=
            static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight))
        return {};
    return {image.nWidth, image.nHeight, image.levels.data(), image.nWidth};
}

bool GreyImageFromDib(const CDib& dib, GreyImage& image, std::string& strWhy)
{
    GreyRows rows;
    if (!GreyRowsOfDib(dib, rows, strWhy))
        return false;
    image.nWidth = rows.nWidth;
    image.nHeight = rows.nHeight;
    image.levels.resize(static_cast<std::size_t>(rows.nWidth) *
                        static_cast<std::size_t>(rows.nHeight));
    for (int y = 0; y < rows.nHeight; ++y)
    {
        const std::span<const BYTE> row = rows.Row(y);
        std::memcpy(image.levels.data() + static_cast<std::size_t>(y) * row.size(), row.data(),
                    row.size());
    }
    return true;
}

bool DibFromGreyImage(const GreyImage& image, CDib& dib)
{
    if (!dib.Create(image.nWidth, image.nHeight, 8, nullptr, 0) || dib.m_lpBits == nullptr)
        return false;
    const std::int64_t nWidth = image.nWidth, nHeight = image.nHeight, nRow = dib.m_nRowBytes;
    for (std::int64_t y = 0; y < nHeight; ++y)
        std::memcpy(dib.m_lpBits + (nHeight - 1 - y) * nRow, image.levels.data() + y * nWidth,
                    static_cast<std::size_t>(nWidth));
    return true;
}
