// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cipher/Analysis.h"
#include "cipher/RotationCipher.h"

namespace
{
constexpr BYTE kUntouched = 0x5A; // what the mask and mask image hold before the analysis

struct DeriveCase
{
    BYTE plain;
    BYTE cipher;
    BYTE entry;    // expected mask entry (kUntouched: none written)
    BYTE maskByte; // expected mask-image byte (kUntouched: none written)
};
} // namespace

TEST(DeriveRotationMask, FindsTheSmallestRightRotation)
{
    const DeriveCase cases[] = {
        {0x96, 0xD2, 3, 0x60},                // 0x96 rotated right by 3
        {0x96, 0x2D, 7, 0xE0},                // 0x96 rotated left by 1
        {0x00, 0x00, 1, 0x20},                // every amount matches
        {0xFF, 0xFF, 1, 0x20},                //
        {0x55, 0x55, 2, 0x40},                // every even amount matches
        {0x55, 0xAA, 1, 0x20},                // every odd amount matches
        {0x11, 0x11, 4, 0x80},                // 4 is the smallest for equal halves
        {0x96, 0x96, kUntouched, kUntouched}, // a rotation by 0: no entry
        {0x00, 0x01, kUntouched, kUntouched}, // no rotation fits
    };
    for (const DeriveCase& c : cases)
    {
        BYTE mask = kUntouched;
        BYTE maskImage = kUntouched;
        DeriveRotationMask(&c.plain, &c.cipher, 1, &mask, &maskImage);
        EXPECT_EQ(mask, c.entry) << std::hex << int(c.plain) << " -> " << int(c.cipher);
        EXPECT_EQ(maskImage, c.maskByte) << std::hex << int(c.plain) << " -> " << int(c.cipher);
    }
}

TEST(DeriveRotationMask, RecoversEveryRotationOfBytesWithUnequalHalves)
{
    for (int v = 0; v < 256; ++v)
    {
        if ((v >> 4) == (v & 15))
            continue;
        for (BYTE k = 1; k <= 7; ++k)
        {
            const BYTE plain = static_cast<BYTE>(v);
            const BYTE cipher = RotateByte(plain, 0, k);
            BYTE mask = 0, maskImage = 0, broken = 0;
            DeriveRotationMask(&plain, &cipher, 1, &mask, &maskImage);
            ASSERT_EQ(mask, k) << v;
            ASSERT_EQ(maskImage, k * 32) << v;
            BreakWithMask(&cipher, &mask, 1, &broken);
            ASSERT_EQ(broken, plain) << v;
        }
    }
}

TEST(DeriveRotationMask, ASecondAnalysisOverwritesOnlyItsMatches)
{
    const std::array<BYTE, 3> plain1{0x96, 0x96, 0x96};
    const std::array<BYTE, 3> cipher1{0xD2, 0x2D, 0x4B}; // right by 3, left by 1, right by 1
    std::array<BYTE, 3> mask{};
    std::array<BYTE, 3> image{};
    DeriveRotationMask(plain1.data(), cipher1.data(), 3, mask.data(), image.data());
    EXPECT_EQ(mask, (std::array<BYTE, 3>{3, 7, 1}));

    const std::array<BYTE, 3> plain2{0x01, 0x96, 0x00};
    const std::array<BYTE, 3> cipher2{0x80, 0x96, 0x01}; // right by 1, unchanged, no match
    image = cipher2;
    DeriveRotationMask(plain2.data(), cipher2.data(), 3, mask.data(), image.data());
    EXPECT_EQ(mask, (std::array<BYTE, 3>{1, 7, 1}));
    EXPECT_EQ(image, (std::array<BYTE, 3>{0x20, 0x96, 0x01}));
}

TEST(BreakWithMask, RotatesLeftByTheEntry)
{
    // cipher, entry, expected plain
    const std::array<BYTE, 3> cases[] = {
        {0xD2, 3, 0x96},
        {0x2D, 7, 0x96},
        {0x96, 0, 0x96},
        {0x81, 1, 0x03},
    };
    for (const auto& [cipher, entry, plain] : cases)
    {
        BYTE out = 0;
        BreakWithMask(&cipher, &entry, 1, &out);
        EXPECT_EQ(out, plain) << std::hex << int(cipher) << " entry " << int(entry);
    }
}

TEST(Analysis, ACountOfZeroOrLessWritesNothing)
{
    const BYTE plain = 0x96, cipher = 0xD2, entry = 3;
    for (LONG n : {0, -1})
    {
        BYTE mask = 0, image = 0, out = 0x77;
        DeriveRotationMask(&plain, &cipher, n, &mask, &image);
        BreakWithMask(&cipher, &entry, n, &out);
        EXPECT_EQ(mask, 0);
        EXPECT_EQ(image, 0);
        EXPECT_EQ(out, 0x77);
    }
}

TEST(BreakWithMask, WritesOnlyTheFirstNPositions)
{
    const std::vector<BYTE> cipher{0xD2, 0xD2, 0xD2};
    const std::vector<BYTE> mask{3, 3, 3};
    std::vector<BYTE> out{0, 0, 0};
    BreakWithMask(cipher.data(), mask.data(), 2, out.data());
    EXPECT_EQ(out, (std::vector<BYTE>{0x96, 0x96, 0}));
}
