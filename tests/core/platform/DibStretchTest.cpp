// SPDX-License-Identifier: MIT
// The sampled picture every drawing back end shows (the cases of the sampling
// itself are in the window tests, through the Qt back end): its pixel format
// and row stride, and that a refused source writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/DibStretch.h"
#include "tests/support/BmpFile.h"

namespace
{
constexpr std::uint32_t kUntouched = 0x12345678;

} // namespace

TEST(DibStretch, WritesOpaqueRgbRowsFromTheTopAtTheStride)
{
    // 2 x 2, bottom row first: top row blue, red; bottom row green, white.
    const std::vector<BYTE> bits = {0, 255, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0};
    const BITMAPINFOHEADER header = InfoHeader(2, 2, 24);
    const DrawDibSource src{&header, nullptr, 0, bits.data(), bits.size()};
    std::vector<std::uint32_t> out(3 * 5, kUntouched); // 4 x 3 in rows of 5
    ASSERT_TRUE(StretchDibInto(src, 4, 3, out.data(), 5));
    EXPECT_EQ(out[0], 0xFF0000FFU);     // top left: blue
    EXPECT_EQ(out[3], 0xFFFF0000U);     // top right: red
    EXPECT_EQ(out[2 * 5], 0xFF00FF00U); // bottom left: green
    EXPECT_EQ(out[2 * 5 + 3], 0xFFFFFFFFU);
    for (std::size_t nRow = 0; nRow < 3; ++nRow)
        EXPECT_EQ(out[nRow * 5 + 4], kUntouched) << "row " << nRow; // beyond the width
}

TEST(DibStretch, RefusedSourcesAndTargetsWriteNothing)
{
    const std::vector<BYTE> bits(16, 1);
    const BITMAPINFOHEADER header = InfoHeader(2, 2, 8);
    const BITMAPINFOHEADER wide = InfoHeader(2, 2, 16);
    struct Case
    {
        const char* lpszWhat;
        DrawDibSource src;
        int dx;
        std::size_t nStride;
    };
    const Case cases[] = {
        {"16 bits a pixel", {&wide, nullptr, 0, bits.data(), bits.size()}, 2, 2},
        {"no pixels", {&header, nullptr, 0, nullptr, 0}, 2, 2},
        {"a stride below the width", {&header, nullptr, 0, bits.data(), bits.size()}, 3, 2},
        {"a rectangle too wide",
         {&header, nullptr, 0, bits.data(), bits.size()},
         kMaxStretchExtent + 1,
         kMaxStretchExtent + 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWhat);
        std::vector<std::uint32_t> out(8, kUntouched);
        EXPECT_FALSE(StretchDibInto(c.src, c.dx, 1, out.data(), c.nStride));
        EXPECT_EQ(out, std::vector<std::uint32_t>(8, kUntouched));
    }
}

TEST(DibStretch, APartIsThatWindowOfTheWholePicture)
{
    // 7 x 5, 8 bits, a grey ramp palette: each pixel's index its own.
    std::vector<RGBQUAD> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[static_cast<std::size_t>(i)] = {static_cast<BYTE>(i), static_cast<BYTE>(i),
                                             static_cast<BYTE>(i), 0};
    const BITMAPINFOHEADER header = InfoHeader(7, 5, 8);
    std::vector<BYTE> bits(8 * 5);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<BYTE>(i * 37);
    const DrawDibSource src{&header, ramp.data(), 256, bits.data(), bits.size()};
    struct Case
    {
        int nWidth, nHeight; // the whole stretched picture: enlarged, shrunk, uneven
        int x, y, cx, cy;
    };
    for (const Case c : {Case{28, 20, 5, 3, 9, 11}, Case{3, 2, 1, 0, 2, 2},
                         Case{17, 13, 16, 12, 1, 1}, Case{17, 13, 0, 0, 17, 13}})
    {
        SCOPED_TRACE(testing::Message()
                     << c.nWidth << " x " << c.nHeight << " from " << c.x << ", " << c.y);
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(c.nWidth) * c.nHeight);
        ASSERT_TRUE(StretchDibInto(src, c.nWidth, c.nHeight, whole.data(),
                                   static_cast<std::size_t>(c.nWidth)));
        std::vector<std::uint32_t> part(static_cast<std::size_t>(c.cx) * c.cy);
        ASSERT_TRUE(StretchDibPartInto(src, {c.nWidth, c.nHeight, c.x, c.y, c.cx, c.cy},
                                       part.data(), static_cast<std::size_t>(c.cx)));
        for (int j = 0; j < c.cy; ++j)
            for (int i = 0; i < c.cx; ++i)
                ASSERT_EQ(part[static_cast<std::size_t>(j) * c.cx + i],
                          whole[static_cast<std::size_t>(c.y + j) * c.nWidth + c.x + i])
                    << i << ", " << j;
    }
    // Parts that leave the picture, or are empty, are refused.
    std::vector<std::uint32_t> out(64, kUntouched);
    for (const StretchPart part : {StretchPart{8, 8, 5, 0, 4, 1}, StretchPart{8, 8, -1, 0, 2, 2},
                                   StretchPart{8, 8, 0, 0, 0, 1}, StretchPart{0, 8, 0, 0, 1, 1}})
        EXPECT_FALSE(StretchDibPartInto(src, part, out.data(), 8));
    EXPECT_EQ(out, std::vector<std::uint32_t>(64, kUntouched));
}

TEST(DibStretch, A4000By3000PictureAt8To1ShowsEachPixelAs8By8)
{
    // 24 bits: each pixel's colour says where it is.
    const BITMAPINFOHEADER header = InfoHeader(4000, 3000, 24);
    const std::size_t nRowBytes = 4000 * 3;
    std::vector<BYTE> bits(nRowBytes * 3000);
    for (std::size_t y = 0; y < 3000; ++y) // stored bottom row first
        for (std::size_t x = 0; x < 4000; ++x)
        {
            BYTE* p = &bits[(2999 - y) * nRowBytes + 3 * x];
            p[0] = static_cast<BYTE>(x);
            p[1] = static_cast<BYTE>(x >> 8);
            p[2] = static_cast<BYTE>(y);
        }
    const DrawDibSource src{&header, nullptr, 0, bits.data(), bits.size()};
    // A window of 1920 x 1080 near the far corner of the 32000 x 24000 picture.
    const StretchPart part = {32000, 24000, 30001, 22899, 1920, 1080};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(part.cx) * part.cy);
    ASSERT_TRUE(StretchDibPartInto(src, part, out.data(), static_cast<std::size_t>(part.cx)));
    for (int j = 0; j < part.cy; j += 7)
        for (int i = 0; i < part.cx; i += 5)
        {
            const std::uint32_t x = static_cast<std::uint32_t>(part.x + i) / 8;
            const std::uint32_t y = static_cast<std::uint32_t>(part.y + j) / 8;
            ASSERT_EQ(out[static_cast<std::size_t>(j) * part.cx + i],
                      0xFF000000U | ((y & 0xFF) << 16) | ((x >> 8) << 8) | (x & 0xFF))
                << i << ", " << j;
        }
}
