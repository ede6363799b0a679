// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "measure/StreamPeriod.h"
#include "measure/WeakKeys.h"

TEST(WeakKeys, TheThreeClassesAndStrongKeysOfBothArithmetics)
{
    struct Case
    {
        CCipherKey key;
        ChaosArithmetic nArithmetic;
        KeyWeakness nExpected;
    };
    const Case cases[] = {
        {{3, 6, 0}, Ieee, KeyWeakness::ZeroX0},
        {{3, 6, 0}, Fixed8, KeyWeakness::ZeroX0},
        {{3, 5, 151}, Ieee, KeyWeakness::SumEight},
        {{7, 1, 20}, Fixed8, KeyWeakness::SumEight},
        // Chaos bytes from byte 4 on every 4 bytes: the rotations repeat from
        // pixel 32 with period 32, within the first 64.
        {{3, 6, 151}, Fixed8, KeyWeakness::ShortStream},
        // The 4-cycle 11, 42, 140, 253 from the first byte on.
        {{3, 6, 11}, Fixed8, KeyWeakness::ShortStream},
        // A cycle of 10 bytes from byte 1: 80 key bits, beyond the first 64.
        {{3, 6, 17}, Fixed8, KeyWeakness::None},
        {{3, 6, 151}, Ieee, KeyWeakness::None},
        {{2, 3, 100}, Ieee, KeyWeakness::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeaknessOf(c.key, c.nArithmetic), c.nExpected)
            << int(c.key.Alpha) << " " << int(c.key.Beta) << " " << int(c.key.x0) << " "
            << c.nArithmetic;
}

// The short-stream rule is the period command's figures: every 8-bit key whose
// rotations start to repeat within the first 64 pixels, and no other.
TEST(WeakKeys, ShortStreamsAreThoseThePeriodFinds)
{
    int nStrong = 0;
    for (int x0 = 1; x0 < 256; ++x0)
    {
        const CCipherKey key{2, 3, static_cast<BYTE>(x0)};
        const auto cycles = FindKeyStreamCycles(key, Fixed8);
        ASSERT_TRUE(cycles);
        const bool bShort = cycles->rotation.nStart + cycles->rotation.nPeriod <= 64;
        EXPECT_EQ(WeaknessOf(key, Fixed8) == KeyWeakness::ShortStream, bShort) << x0;
        nStrong += bShort ? 0 : 1;
    }
    // Enough strong 8-bit keys are left for a class.
    EXPECT_GT(nStrong, 20);
}
