// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "cipher/OwningChaosStream.h"
#include "cipher/RotationCipher.h"
#include "core/metrics/MetricsTestImages.h"
#include "measure/BitCountLeak.h"

TEST(BitCountLeak, LevelOfEachCount)
{
    const std::pair<int, int> table[] = {{0x00, 0},   {0x01, 32},  {0x03, 64},
                                         {0x07, 96},  {0x0F, 128}, {0xF1, 159},
                                         {0x3F, 191}, {0xFE, 223}, {0xFF, 255}};
    for (auto [nByte, nLevel] : table)
        EXPECT_EQ(BitCountLevel(static_cast<BYTE>(nByte)), nLevel) << nByte;
}

TEST(BitCountLeak, PlainAndCipherGiveTheSamePicture)
{
    const GreyImage plain = RandomImage(64, 32, 99);
    const LONG n = static_cast<LONG>(plain.levels.size());
    const OwningChaosStream stream(151, Ieee, n);
    GreyImage cipher = plain;
    EncryptPixels(cipher.levels.data(), n, stream.m_lpKeyBits, CCipherKey{3, 6, 151});
    ASSERT_NE(cipher.levels, plain.levels);

    const GreyImage leakPlain = BitCountImage(plain);
    EXPECT_EQ(leakPlain.nWidth, 64);
    EXPECT_EQ(leakPlain.nHeight, 32);
    EXPECT_EQ(BitCountImage(cipher).levels, leakPlain.levels);

    // Any change that is not a rotation shows.
    GreyImage other = cipher;
    other.levels[5] ^= 1;
    EXPECT_NE(BitCountImage(other).levels, leakPlain.levels);
}
