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
