// SPDX-License-Identifier: MIT
// The grey level of a colour is its luma 0.299 R + 0.587 G + 0.114 B rounded
// half up, exactly; images of every bit count turn grey through their palette
// or their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/image/DibSnapshot.h"
#include "image/Dib.h"
#include "image/DibPixels.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
TEST(DibGreyTest, LumaIsRoundedHalfUpExactly)
{
    const struct
    {
        BYTE r, g, b, nLevel;
    } cases[] = {
        {0, 0, 0, 0},         {255, 255, 255, 255}, {255, 0, 0, 76}, // 76.245
        {0, 255, 0, 150},                                            // 149.685
        {0, 0, 255, 29},                                             // 29.07
        {0, 0, 250, 29}, // 28.5 exactly: up, not to the even 28
        {6, 0, 129, 17}, // 16.5 exactly: up, where 0.299 x 6 + 0.114 x 129 is 16.4999... in doubles
        {0, 12, 4, 8},   // 7.5 exactly
        {0, 1, 8, 1},    // 1.499: down
        {0, 0, 249, 28}, // 28.386
        {100, 100, 100, 100}, // grey stays: the weights add up to 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumaOf({c.r, c.g, c.b}), c.nLevel)
            << int{c.r} << ", " << int{c.g} << ", " << int{c.b};
}

TEST(DibGreyTest, EveryBitCountTurnsGreyThroughItsPaletteOrColours)
{
    // Two pixels in a row: palette entries 1 and 0, or the colours below.
    std::array<RGBQUAD, 256> palette{};
    palette[0] = {30, 20, 10, 0}; // blue, green, red
    palette[1] = {50, 100, 200, 0};
    const struct
    {
        int nBitCount;
        BYTE firstByte; // the row's first pixel byte: indexes 1, 0 from the high bits
    } cases[] = {{1, 0x80}, {2, 0x40}, {4, 0x10}, {8, 0x01}};
    CRecordingMessageBox box;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBitCount);
        CDib source;
        const BITMAPINFOHEADER header = InfoHeader(2, 1, static_cast<WORD>(c.nBitCount));
        ASSERT_TRUE(source.Create(&header, palette.data(), 0));
        source.m_lpBits[0] = c.firstByte;
        if (c.nBitCount == 8)
            source.m_lpBits[1] = 0;
        CDib grey;
        ASSERT_TRUE(MakeGreyImage(source, grey));
        EXPECT_TRUE(IsConsistent(grey));
        EXPECT_EQ(grey.m_nBitCount, 8);
        EXPECT_EQ(grey.m_nWidth, 2);
        EXPECT_EQ(grey.m_nColors, 256u);
        EXPECT_EQ(grey.m_lpPalette[140].rgbGreen, 140);
        // (200, 100, 50): 59.8 + 58.7 + 5.7 = 124.2; (10, 20, 30): 2.99 + 11.74 + 3.42 = 18.15
        EXPECT_EQ(grey.m_lpBits[0], 124);
        EXPECT_EQ(grey.m_lpBits[1], 18);
    }

    CDib colour;
    ASSERT_TRUE(colour.Create(2, 2, 24, nullptr, 0));
    const BYTE top[6] = {0, 0, 255, 250, 0, 0};       // red; blue 250 (28.5)
    const BYTE bottom[6] = {255, 255, 255, 4, 12, 0}; // white; (0, 12, 4) (7.5)
    std::copy(bottom, bottom + 6, colour.m_lpBits);   // rows are stored bottom row first
    std::copy(top, top + 6, colour.m_lpBits + colour.m_nRowBytes);
    CDib grey;
    ASSERT_TRUE(MakeGreyImage(colour, grey));
    EXPECT_EQ(grey.m_lpBits[0], 255);
    EXPECT_EQ(grey.m_lpBits[1], 8);
    EXPECT_EQ(grey.m_lpBits[grey.m_nRowBytes], 76);
    EXPECT_EQ(grey.m_lpBits[grey.m_nRowBytes + 1], 29);

    CDib empty;
    EXPECT_FALSE(MakeGreyImage(empty, grey));
    EXPECT_FALSE(MakeGreyImage(grey, grey));
    EXPECT_TRUE(box.Boxes().empty());
}
} // namespace
