// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cipher/RotationCipher.h"

TEST(RotateByte, Examples)
{
    // value, direction, amount, expected
    const std::tuple<int, int, int, int> cases[] = {
        {0x81, 1, 1, 0x03},   {0x81, 0, 1, 0xC0}, {0x96, 1, 3, 0xB4}, {0x96, 0, 3, 0xD2},
        {0x96, 1, 0, 0x96},   {0x96, 0, 8, 0x96}, {0x96, 1, 9, 0x2D}, {0x96, 0, 9, 0x4B},
        {0x96, 1, 255, 0x4B}, {0x01, 1, 7, 0x80}, {0x01, 0, 1, 0x80}, {0x96, 200, 3, 0xB4},
    };
    for (auto [v, d, s, expected] : cases)
        EXPECT_EQ(RotateByte(static_cast<BYTE>(v), static_cast<BYTE>(d), static_cast<BYTE>(s)),
                  expected)
            << std::hex << v << " d=" << d << " s=" << std::dec << s;
}

TEST(RotateByte, PropertiesOverAllBytesAndAmounts)
{
    for (int v = 0; v < 256; ++v)
        for (int s = 0; s < 8; ++s)
        {
            const BYTE b = static_cast<BYTE>(v);
            const BYTE left = RotateByte(b, 1, static_cast<BYTE>(s));
            EXPECT_EQ(RotateByte(left, 0, static_cast<BYTE>(s)), b);
            EXPECT_EQ(left, RotateByte(b, 0, static_cast<BYTE>((8 - s) % 8)));
        }
    for (int s = 0; s < 8; ++s)
    {
        EXPECT_EQ(RotateByte(0x00, 1, static_cast<BYTE>(s)), 0x00);
        EXPECT_EQ(RotateByte(0xFF, 0, static_cast<BYTE>(s)), 0xFF);
        EXPECT_EQ(RotateByte(0x55, 1, static_cast<BYTE>(s)), s % 2 ? 0xAA : 0x55);
    }
}

TEST(RotationAmount, FollowsAlphaAndBeta)
{
    const CCipherKey key35{3, 5, 0}, key46{4, 6, 0}, key23{2, 3, 0};
    EXPECT_EQ(RotationAmount(0, key35), 3);
    EXPECT_EQ(RotationAmount(1, key35), 0); // Alpha + Beta = 8
    EXPECT_EQ(RotationAmount(1, key46), 2);
    EXPECT_EQ(RotationAmount(1, key23), 5);
}

TEST(EncryptPixels, RoundTripUsesEveryKeyBitIncludingTheExtraOne)
{
    std::mt19937 rng(2026);
    for (LONG n : {1, 2, 7, 8, 333})
    {
        std::vector<BYTE> plain(n), bits(n + 1);
        for (auto& b : plain)
            b = static_cast<BYTE>(rng());
        for (auto& b : bits)
            b = rng() & 1;
        const CCipherKey key{3, 2, 0};
        std::vector<BYTE> data = plain;
        EncryptPixels(data.data(), n, bits.data(), key);
        for (LONG i = 0; i < n; ++i)
        {
            const BYTE amount = bits[i + 1] ? 5 : 3;
            EXPECT_EQ(data[i], RotateByte(plain[i], bits[i], amount)) << i;
        }
        DecryptPixels(data.data(), n, bits.data(), key);
        EXPECT_EQ(data, plain) << "n = " << n;
    }
}

TEST(EncryptPixels, AlphaPlusBetaEightKeepsPixelsWhoseNextBitIsOne)
{
    const std::vector<BYTE> bits = {0, 1, 1, 0, 1};
    std::vector<BYTE> data = {0x96, 0x96, 0x96, 0x96};
    EncryptPixels(data.data(), 4, bits.data(), CCipherKey{3, 5, 0});
    EXPECT_EQ(data, (std::vector<BYTE>{0x96, 0x96, RotateByte(0x96, 1, 3), 0x96}));
}

TEST(EncryptPixels, AllZeroBitsRotateRightByAlphaAndCountZeroDoesNothing)
{
    const std::vector<BYTE> bits(5, 0);
    std::vector<BYTE> data = {0x81, 0x96, 0x01, 0xF0};
    EncryptPixels(data.data(), 4, bits.data(), CCipherKey{1, 4, 0});
    EXPECT_EQ(data, (std::vector<BYTE>{0xC0, 0x4B, 0x80, 0x78}));
    std::vector<BYTE> untouched = data;
    EncryptPixels(untouched.data(), 0, bits.data(), CCipherKey{1, 4, 0});
    DecryptPixels(untouched.data(), -3, bits.data(), CCipherKey{1, 4, 0});
    EXPECT_EQ(untouched, data);
}
