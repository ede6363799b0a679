// SPDX-License-Identifier: MIT
// Run-length data decoded into the padded bottom-up pixel array: each escape,
// moves, odd absolute runs with their padding, runs into a row's padding, and
// the overruns refused.
#include <gtest/gtest.h>

#include <vector>

#include "image/RleDecode.h"

namespace
{
using Bytes = std::vector<BYTE>;

struct RleCase
{
    const char* pszWhat;
    int nBitCount;
    LONG nWidth, nHeight;
    Bytes input;
    RleOutcome outcome;
    Bytes bits; // the pixel array expected when decoded
};

const RleCase kCases[] = {
    {"RLE8 runs, end of line, end of bitmap",
     8,
     5,
     2,
     {3, 7, 2, 9, 0, 0, 5, 4, 0, 1},
     RleOutcome::Decoded,
     {7, 7, 7, 9, 9, 0, 0, 0, 4, 4, 4, 4, 4, 0, 0, 0}},
    {"RLE8 odd absolute run padded to a word, then a run",
     8,
     5,
     1,
     {0, 3, 1, 2, 3, 0xEE, 2, 8, 0, 1},
     RleOutcome::Decoded,
     {1, 2, 3, 8, 8, 0, 0, 0}},
    {"RLE8 even absolute run without padding",
     8,
     5,
     1,
     {0, 4, 1, 2, 3, 4, 1, 5, 0, 1},
     RleOutcome::Decoded,
     {1, 2, 3, 4, 5, 0, 0, 0}},
    {"RLE8 move right and up leaves index 0 behind",
     8,
     5,
     2,
     {1, 6, 0, 2, 2, 1, 2, 9, 0, 1},
     RleOutcome::Decoded,
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0}},
    {"RLE8 early end of bitmap: the rest is index 0",
     8,
     5,
     2,
     {2, 3, 0, 1, 0xFF, 0xFF},
     RleOutcome::Decoded,
     {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"RLE8 data ending after the last row's end of line",
     8,
     5,
     1,
     {5, 1, 0, 0},
     RleOutcome::Decoded,
     {1, 1, 1, 1, 1, 0, 0, 0}},
    {"RLE4 run alternates the two indexes",
     4,
     5,
     1,
     {5, 0x3A, 0, 1},
     RleOutcome::Decoded,
     {0x3A, 0x3A, 0x30, 0}},
    {"RLE4 odd absolute run of 3 in 2 bytes, padded to a word",
     4,
     5,
     1,
     {0, 3, 0x12, 0x30, 2, 0x45, 0, 1},
     RleOutcome::Decoded,
     {0x12, 0x34, 0x50, 0}},
    {"RLE4 absolute run of 5 in 3 bytes plus padding",
     4,
     5,
     1,
     {0, 5, 0x12, 0x34, 0x50, 0xEE, 0, 1},
     RleOutcome::Decoded,
     {0x12, 0x34, 0x50, 0}},
    {"RLE4 move to an odd column",
     4,
     5,
     1,
     {0, 2, 3, 0, 2, 0x77, 0, 1},
     RleOutcome::Decoded,
     {0x00, 0x07, 0x70, 0}},

    // Encoders that compress the padded row (ImageMagick) run into the padding.
    {"RLE8 runs up to the padded row's end: the padding stays zero",
     8,
     5,
     2,
     {6, 7, 2, 1, 0, 0, 8, 4, 0, 1},
     RleOutcome::Decoded,
     {7, 7, 7, 7, 7, 0, 0, 0, 4, 4, 4, 4, 4, 0, 0, 0}},
    {"RLE8 absolute run into the padding",
     8,
     5,
     1,
     {0, 7, 1, 2, 3, 4, 5, 6, 7, 0xEE, 0, 1},
     RleOutcome::Decoded,
     {1, 2, 3, 4, 5, 0, 0, 0}},
    {"RLE4 run and absolute run into the padding",
     4,
     5,
     2,
     {8, 0x12, 0, 0, 0, 7, 0x34, 0x56, 0x78, 0x9A, 0, 1},
     RleOutcome::Decoded,
     {0x12, 0x12, 0x10, 0, 0x34, 0x56, 0x70, 0}},

    {"run past the padded row's end", 8, 5, 1, {9, 1, 0, 1}, RleOutcome::LeavesImage, {}},
    {"second run past the padded row's end",
     8,
     5,
     1,
     {6, 1, 3, 1, 0, 1},
     RleOutcome::LeavesImage,
     {}},
    {"run after the last row", 8, 5, 1, {0, 0, 1, 1, 0, 1}, RleOutcome::LeavesImage, {}},
    {"absolute run past the padded row's end",
     8,
     5,
     1,
     {2, 1, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1},
     RleOutcome::LeavesImage,
     {}},
    {"RLE4 absolute run past the padded row's end",
     4,
     5,
     1,
     {0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 1},
     RleOutcome::LeavesImage,
     {}},
    {"move past the right edge", 8, 5, 2, {0, 2, 6, 0, 0, 1}, RleOutcome::LeavesImage, {}},
    {"move past the top", 8, 5, 2, {0, 2, 0, 2, 0, 1}, RleOutcome::LeavesImage, {}},
    {"end of line beyond the last row", 8, 5, 1, {0, 0, 0, 0, 0, 1}, RleOutcome::LeavesImage, {}},
    {"no end of bitmap before the last row", 8, 5, 2, {5, 1}, RleOutcome::EndsEarly, {}},
    {"empty data", 8, 5, 1, {}, RleOutcome::EndsEarly, {}},
    {"a lone byte", 8, 5, 1, {5}, RleOutcome::EndsEarly, {}},
    {"move cut short", 8, 5, 1, {0, 2, 1}, RleOutcome::EndsEarly, {}},
    {"absolute run cut short", 8, 5, 1, {0, 3, 1, 2, 3}, RleOutcome::EndsEarly, {}},
    {"RLE4 absolute run cut short", 4, 5, 1, {0, 5, 0x12, 0x34}, RleOutcome::EndsEarly, {}},
};

TEST(RleDecodeTest, StreamsDecodeOrAreRefused)
{
    for (const RleCase& c : kCases)
    {
        SCOPED_TRACE(c.pszWhat);
        const LONG nRowBytes = (c.nWidth * c.nBitCount + 31) / 32 * 4;
        // One guard byte behind the pixel array shows a write past its end.
        Bytes bits(static_cast<std::size_t>(nRowBytes * c.nHeight) + 1, 0);
        const RleOutcome outcome = DecodeRle(c.input, c.nBitCount, c.nWidth, c.nHeight, nRowBytes,
                                             std::span<BYTE>(bits.data(), bits.size() - 1));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(bits.back(), 0);
        if (c.outcome == RleOutcome::Decoded)
        {
            bits.pop_back();
            EXPECT_EQ(bits, c.bits);
        }
    }
}

TEST(RleDecodeTest, APixelArrayTooSmallForTheImageIsNeverWritten)
{
    Bytes bits(7, 0); // a 5 x 1 8-bit image needs 8
    EXPECT_EQ(DecodeRle(Bytes{5, 1, 0, 1}, 8, 5, 1, 8, bits), RleOutcome::LeavesImage);
    EXPECT_EQ(bits, Bytes(7, 0));
}
} // namespace
