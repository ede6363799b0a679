// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/measure/KeySearchImages.h"
#include "measure/ChaosLanes.h"

namespace
{
// Every chaos byte the searches read comes from the cipher's own generator.
TEST(ChaosLanes, EveryX0AtChosenIndicesIsTheGeneratedStream)
{
    const std::vector<LONG> indices = {0, 1, 2, 3, 14, 15, 16, 35, 36, 255, 1000, 4095, 8192};
    constexpr LONG nPixels = 8 * 8193;
    for (const ChaosArithmetic nArithmetic : {Fixed8, Ieee})
    {
        const std::vector<BYTE> lanes = ChaosBytesOfEveryX0(nArithmetic, indices);
        for (int x0 = 0; x0 < 256; ++x0)
        {
            FullKey k;
            k.key = {1, 1, static_cast<BYTE>(x0)};
            k.nArithmetic = nArithmetic;
            const OwningChaosStream stream(k.key.x0, nArithmetic, nPixels);
            const std::vector<BYTE> chaos(stream.Chaos().begin(), stream.Chaos().end());
            for (std::size_t j = 0; j < indices.size(); ++j)
                ASSERT_EQ(lanes[256 * j + x0], chaos[indices[j]])
                    << "x0 " << x0 << " arithmetic " << nArithmetic << " index " << indices[j];
            CChaosCursor cursor(k.key.x0, nArithmetic);
            for (std::size_t i = 0; i < 2000; ++i, cursor.Next())
                ASSERT_EQ(cursor.Byte(), chaos[i]) << "x0 " << x0 << " index " << i;
            // Filled in blocks that share their last byte with the next one.
            std::vector<BYTE> filled(chaos.size());
            CChaosCursor blocks(k.key.x0, nArithmetic);
            for (std::size_t i = 0; i + 1 < chaos.size(); i += 999)
                blocks.Fill(filled.data() + i, std::min<std::size_t>(1000, chaos.size() - i));
            ASSERT_EQ(filled, chaos) << "x0 " << x0;
        }
    }
}

TEST(ChaosLanes, FirstDifferingKeyBit)
{
    struct Case
    {
        BYTE x0A;
        ChaosArithmetic nA;
        BYTE x0B;
        ChaosArithmetic nB;
        LONG nBits;
        LONG nExpected;
    };
    const Case kCases[] = {
        {151, Fixed8, 151, Fixed8, 1000, 1000}, // the same stream
        {0, Fixed8, 0, Ieee, 1 << 20, 1 << 20}, // both all zero, whatever the length
        {0x80, Fixed8, 0x40, Fixed8, 100, 0},   // the top bit of x0 differs
        {0x81, Fixed8, 0x80, Fixed8, 100, 7},   // the low bit of x0 differs
        {0x81, Fixed8, 0x80, Fixed8, 5, 5},     // ...beyond the bits looked at
        {128, Fixed8, 128, Ieee, 100, 23},      // 128 255 3 against 128 255 2
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FirstDifferingKeyBit(c.x0A, c.nA, c.x0B, c.nB, c.nBits), c.nExpected)
            << int(c.x0A) << " against " << int(c.x0B);
    // In 8-bit fixed point x0 and 256 - x0 part in the first byte, and only there.
    for (int x0 = 1; x0 < 256; ++x0)
    {
        if (x0 == 128)
            continue;
        CChaosCursor a(static_cast<BYTE>(x0), Fixed8), b(static_cast<BYTE>(256 - x0), Fixed8);
        EXPECT_LT(FirstDifferingKeyBit(a.Byte(), Fixed8, b.Byte(), Fixed8, 64), 8);
        a.Next();
        b.Next();
        EXPECT_TRUE(a.SameStateAs(b)) << x0;
    }
}
} // namespace
