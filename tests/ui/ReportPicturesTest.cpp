// SPDX-License-Identifier: MIT
// The report's thumbnails sample the source pixel under each centre and keep
// the proportions.
#include <gtest/gtest.h>

#include "image/Dib.h"
#include "ui/ReportPictures.h"

namespace
{
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Pixel (x, y) of a 24-bit image, y from the top.
Rgb At(const CDib& dib, int x, int y)
{
    const BYTE* p = dib.m_lpBits +
                    static_cast<std::size_t>(dib.m_nHeight - 1 - y) * dib.m_nRowBytes +
                    static_cast<std::size_t>(x) * 3;
    return {p[2], p[1], p[0]};
}

// An 8-bit image whose pixel (x, y) from the top has level 10 x + y, with a
// palette that maps level k to (k, 255 - k, 7).
void MakeSource(CDib& dib, int nWidth, int nHeight)
{
    RGBQUAD palette[256];
    for (int k = 0; k < 256; ++k)
        palette[k] = {7, static_cast<BYTE>(255 - k), static_cast<BYTE>(k), 0};
    ASSERT_TRUE(dib.Create(nWidth, nHeight, 8, palette, 0));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            dib.m_lpBits[static_cast<std::size_t>(nHeight - 1 - y) * dib.m_nRowBytes + x] =
                static_cast<BYTE>(10 * x + y);
}

Rgb Level(int k)
{
    return {k, 255 - k, 7};
}
} // namespace

TEST(ReportPictures, ThumbnailsKeepTheProportionsAndSampleUnderEachCentre)
{
    CDib source;
    MakeSource(source, 8, 4);
    struct Case
    {
        int nHeight, nMaxWidth;
        int nWidth, nRows;
    };
    const Case cases[] = {
        {2, 100, 4, 2},  // half size: columns 1, 3, 5, 7 and rows 1, 3
        {8, 100, 16, 8}, // twice the size
        {4, 4, 4, 2},    // too wide: the width decides, the rows follow
        {1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nHeight * 1000 + c.nMaxWidth);
        CDib thumb;
        ASSERT_TRUE(MakeThumbnail(source, c.nHeight, c.nMaxWidth, thumb));
        EXPECT_EQ(thumb.m_nBitCount, 24);
        ASSERT_EQ(thumb.m_nWidth, c.nWidth);
        ASSERT_EQ(thumb.m_nHeight, c.nRows);
        for (int j = 0; j < c.nRows; ++j)
            for (int i = 0; i < c.nWidth; ++i)
            {
                const int x = (2 * i + 1) * 8 / (2 * c.nWidth);
                const int y = (2 * j + 1) * 4 / (2 * c.nRows);
                EXPECT_EQ(At(thumb, i, j), Level(10 * x + y)) << i << ", " << j;
            }
    }

    CDib none, thumb;
    EXPECT_FALSE(MakeThumbnail(none, 10, 10, thumb));
    EXPECT_FALSE(MakeThumbnail(source, 0, 10, thumb));
}
