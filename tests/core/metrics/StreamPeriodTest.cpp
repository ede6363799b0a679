// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cipher/OwningChaosStream.h"
#include "cipher/RotationCipher.h"
#include "measure/StreamPeriod.h"

namespace
{
// The chaos bytes, key bits and rotations of the first nBytes bytes of the
// stream, generated as the workbench does.
struct Materialised
{
    std::vector<BYTE> bytes, bits, rotations;
};

Materialised Materialise(const CCipherKey& key, ChaosArithmetic nArithmetic, LONG nBytes)
{
    const LONG nPixels = 8 * nBytes - 1;
    const OwningChaosStream stream(key.x0, nArithmetic, nPixels);
    Materialised m{{stream.Chaos().begin(), stream.Chaos().end()},
                   {stream.KeyBits().begin(), stream.KeyBits().end()},
                   {}};
    for (LONG i = 0; i < nPixels; ++i)
        m.rotations.push_back(
            RightRotationAt(stream.m_lpKeyBits, static_cast<std::size_t>(i), key));
    return m;
}

// The smallest period and start seen in a finite run of a sequence that has
// settled well before its end: tried period by period.
StreamCycle BruteForceCycle(const std::vector<BYTE>& s)
{
    const std::int64_t n = static_cast<std::int64_t>(s.size());
    for (std::int64_t p = 1; p < n / 4; ++p)
    {
        std::int64_t nLastDiffering = -1;
        for (std::int64_t i = 0; i + p < n; ++i)
            if (s[static_cast<std::size_t>(i)] != s[static_cast<std::size_t>(i + p)])
                nLastDiffering = i;
        if (nLastDiffering + 1 + 2 * p <= n / 2)
            return {nLastDiffering + 1, p, true};
    }
    return {-1, -1, false};
}

void ExpectCycle(const StreamCycle& found, const StreamCycle& expected, const char* pszWhat)
{
    EXPECT_EQ(found.nStart, expected.nStart) << pszWhat;
    EXPECT_EQ(found.nPeriod, expected.nPeriod) << pszWhat;
    EXPECT_TRUE(found.bExact) << pszWhat;
}
} // namespace

TEST(StreamPeriod, Fixed8SettlesWithinFifteenStepsIntoPeriodOneFourOrTen)
{
    std::set<std::int64_t> periods;
    std::int64_t nLatest = 0;
    for (int x0 = 0; x0 < 256; ++x0)
    {
        const auto cycles = FindKeyStreamCycles({1, 2, static_cast<BYTE>(x0)}, Fixed8);
        ASSERT_TRUE(cycles) << x0;
        periods.insert(cycles->chaos.nPeriod);
        nLatest = std::max(nLatest, cycles->chaos.nStart);
    }
    EXPECT_EQ(periods, (std::set<std::int64_t>{1, 4, 10}));
    EXPECT_EQ(nLatest, 15);
    const auto from88 = FindKeyStreamCycles({1, 2, 88}, Fixed8);
    EXPECT_EQ(from88->chaos.nStart, 15);
    // 128, 255, 3, then the cycle 11, 42, 140, 253.
    const auto from128 = FindKeyStreamCycles({1, 2, 128}, Fixed8);
    EXPECT_EQ(from128->chaos.nStart, 3);
    EXPECT_EQ(from128->chaos.nPeriod, 4);
}

TEST(StreamPeriod, Fixed8AgreesWithTheGeneratedStream)
{
    // Keys chosen for each cycle, for a sum of 8 (rotation 0 at every 1-bit
    // after a pixel) and for the all-zero stream.
    const CCipherKey keys[] = {{3, 6, 151}, {1, 7, 27},  {4, 4, 128}, {7, 7, 88},
                               {2, 3, 0},   {5, 3, 200}, {6, 1, 11}};
    for (const CCipherKey& key : keys)
    {
        SCOPED_TRACE(testing::Message() << "Alpha " << int(key.Alpha) << " Beta " << int(key.Beta)
                                        << " x0 " << int(key.x0));
        const auto cycles = FindKeyStreamCycles(key, Fixed8);
        ASSERT_TRUE(cycles);
        const Materialised m = Materialise(key, Fixed8, 400);
        ExpectCycle(cycles->chaos, BruteForceCycle(m.bytes), "chaos bytes");
        ExpectCycle(cycles->keyBits, BruteForceCycle(m.bits), "key bits");
        ExpectCycle(cycles->rotation, BruteForceCycle(m.rotations), "rotations");
    }
}

TEST(StreamPeriod, KnownCyclesOfBothArithmetics)
{
    // x0 = 0 stays 0: every key bit is 0 and every pixel turns right by Alpha.
    for (const ChaosArithmetic nArithmetic : {Fixed8, Ieee})
    {
        const auto zero = FindKeyStreamCycles({5, 2, 0}, nArithmetic);
        ASSERT_TRUE(zero);
        ExpectCycle(zero->chaos, {0, 1, true}, "chaos bytes of x0 = 0");
        ExpectCycle(zero->keyBits, {0, 1, true}, "key bits of x0 = 0");
        ExpectCycle(zero->rotation, {0, 1, true}, "rotations of x0 = 0");
    }
    // The 4-cycle 11, 42, 140, 253 gives 32 key bits that do not repeat sooner.
    const auto four = FindKeyStreamCycles({3, 6, 11}, Fixed8);
    ExpectCycle(four->chaos, {0, 4, true}, "chaos bytes of x0 = 11");
    ExpectCycle(four->keyBits, {0, 32, true}, "key bits of x0 = 11");

    // In double arithmetic the state from 250/256 (and from 6/256, which maps
    // to the same first iterate) runs 995263 steps into a cycle of 580343;
    // the bytes, which drop the state's low digits, repeat three steps sooner.
    for (const BYTE x0 : {BYTE{250}, BYTE{6}})
    {
        const auto ieee = FindKeyStreamCycles({3, 6, x0}, Ieee);
        ASSERT_TRUE(ieee) << int(x0);
        ExpectCycle(ieee->chaos, {995260, 580343, true}, "chaos bytes in double arithmetic");
        ExpectCycle(ieee->keyBits, {8 * 995260, 8 * 580343, true}, "key bits in double arithmetic");
        ExpectCycle(ieee->rotation, {8 * 995260, 8 * 580343, true},
                    "rotations in double arithmetic");
    }
}

TEST(StreamPeriod, DoubleArithmeticCycleHoldsInTheGeneratedStream)
{
    constexpr LONG nStart = 995260, nPeriod = 580343;
    const Materialised m = Materialise({3, 6, 250}, Ieee, nStart + nPeriod + 2000);
    EXPECT_NE(m.bytes[nStart - 1], m.bytes[nStart - 1 + nPeriod]);
    for (LONG i = nStart; i < nStart + 2000; ++i)
        ASSERT_EQ(m.bytes[static_cast<std::size_t>(i)],
                  m.bytes[static_cast<std::size_t>(i + nPeriod)])
            << i;
    const std::size_t nBit = 8 * static_cast<std::size_t>(nStart), nBitPeriod = 8 * nPeriod;
    EXPECT_NE(m.rotations[nBit - 1], m.rotations[nBit - 1 + nBitPeriod]);
    for (std::size_t i = nBit; i < nBit + 8000; ++i)
        ASSERT_EQ(m.rotations[i], m.rotations[i + nBitPeriod]) << i;
}

TEST(StreamPeriod, RightRotationOfEachPairOfKeyBits)
{
    const CCipherKey key{3, 5, 0}; // amounts 3 and 0
    EXPECT_EQ(RightRotation(0, 0, key), 3);
    EXPECT_EQ(RightRotation(1, 0, key), 5);
    EXPECT_EQ(RightRotation(0, 1, key), 0);
    EXPECT_EQ(RightRotation(1, 1, key), 0);
}
