// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "image/DibGeometry.h"
#include "tests/support/BmpFile.h"

namespace
{
struct RowCase
{
    std::int64_t nWidth;
    int nBitCount;
    std::int64_t nRowBytes;
};

TEST(DibGeometryTest, RowsArePaddedToFourBytes)
{
    const RowCase cases[] = {
        {3, 8, 4},
        {256, 8, 256},
        {5, 24, 16},
        {33, 1, 8},
        {9, 4, 8},
        {256, 2, 64},
        {1, 1, 4},
        {32, 1, 4},
        {4, 8, 4},
        {127, 24, 384},
        {0x7FFFFFFF, 24, 6442450944},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DibRowBytes(c.nWidth, c.nBitCount), c.nRowBytes)
            << c.nWidth << " x " << c.nBitCount << " bits";
}

TEST(DibGeometryTest, PaletteEntriesComeFromClrUsedOrTheBitCount)
{
    EXPECT_EQ(DibPaletteEntries(0, 1), 2u);
    EXPECT_EQ(DibPaletteEntries(0, 2), 4u);
    EXPECT_EQ(DibPaletteEntries(0, 4), 16u);
    EXPECT_EQ(DibPaletteEntries(0, 8), 256u);
    EXPECT_EQ(DibPaletteEntries(0, 24), 0u);
    // biClrUsed counts as it stands, above 256 and for 24 bits too.
    EXPECT_EQ(DibPaletteEntries(16, 8), 16u);
    EXPECT_EQ(DibPaletteEntries(300, 8), 300u);
    EXPECT_EQ(DibPaletteEntries(3, 24), 3u);
}

TEST(DibGeometryTest, GeometryOfAHeader)
{
    CDibGeometry geometry;
    ASSERT_TRUE(ComputeDibGeometry(InfoHeader(256, 256, 8), geometry));
    EXPECT_EQ(geometry, (CDibGeometry{256, 256, 8, 256, 65536, 256}));
    // The largest pixel array that still fits the 32-bit sizes.
    ASSERT_TRUE(ComputeDibGeometry(InfoHeader(65536, 32767, 8), geometry));
    EXPECT_EQ(geometry.nImageBytes, 65536u * 32767u);
}

TEST(DibGeometryTest, SizesTheImageCannotHoldAreRefused)
{
    const struct
    {
        const char* pszWhat;
        BITMAPINFOHEADER header;
    } cases[] = {
        {"width 0", InfoHeader(0, 4, 8)},
        {"negative width", InfoHeader(-4, 4, 8)},
        {"height 0", InfoHeader(4, 0, 8)},
        {"negative height", InfoHeader(4, -4, 8)},
        {"16 bits", InfoHeader(4, 4, 16)},
        {"row beyond 31 bits", InfoHeader(0x7FFFFFFF, 1, 24)},
        {"pixel array beyond 32 bits", InfoHeader(65536, 65536, 8)},
        {"width x height beyond 31 bits", InfoHeader(65536, 32768, 1)},
        {"24-bit pixel array beyond 32 bits", InfoHeader(40000, 40000, 24)},
    };
    for (const auto& c : cases)
    {
        CDibGeometry geometry;
        EXPECT_FALSE(ComputeDibGeometry(c.header, geometry)) << c.pszWhat;
    }
}
} // namespace
