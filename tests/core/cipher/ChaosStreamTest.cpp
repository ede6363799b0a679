// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "cipher/ChaosStream.h"
#include "cipher/CipherKey.h"
#include "platform/core/Random.h"
#include "tests/support/KeyStreamExamples.h"

namespace
{
// A stream with arrays sized for nPixels, as the workbench sizes them.
struct SizedStream
{
    CChaosStream stream;
    std::vector<BYTE> chaos;
    std::vector<BYTE> bits;

    explicit SizedStream(LONG nPixels)
        : chaos(static_cast<size_t>(nPixels / 8 + 1), 0xCC),
          bits(static_cast<size_t>(nPixels) + 2, 0xCC)
    {
        stream.m_nChaosBytes = nPixels / 8 + 1;
        stream.m_lpChaos = chaos.data();
        stream.m_lpKeyBits = bits.data();
    }
};

std::vector<KeyStreamExample> Examples()
{
    std::string strWhy;
    std::vector<KeyStreamExample> examples = ReadKeyStreamExamples(strWhy);
    EXPECT_FALSE(examples.empty()) << strWhy;
    return examples;
}
} // namespace

TEST(Step8, FollowsEveryExampleOfTheByteMap)
{
    const CChaosStream s;
    for (const KeyStreamExample& example : Examples())
    {
        if (example.nArithmetic != Fixed8)
            continue;
        BYTE a = example.x0;
        for (std::size_t n = 1; n < example.nIndex; ++n)
            a = s.Step8(a);
        std::vector<BYTE> steps;
        if (example.nIndex == 0)
            steps.push_back(a);
        while (steps.size() < example.bytes.size())
            steps.push_back(a = s.Step8(a));
        EXPECT_EQ(steps, example.bytes) << example.strLine;
    }
}

TEST(Step8, SymmetricWith113DistinctImages)
{
    const CChaosStream s;
    std::set<int> images;
    for (int a = 0; a < 256; ++a)
    {
        images.insert(s.Step8(static_cast<BYTE>(a)));
        if (a >= 1)
        {
            EXPECT_EQ(s.Step8(static_cast<BYTE>(a)), s.Step8(static_cast<BYTE>(256 - a))) << a;
        }
    }
    EXPECT_EQ(images.size(), 113u);
}

TEST(Step8, EveryStartEndsInZeroOrOneOfTwoCycles)
{
    // The cycles themselves are examples of the byte map (tests/data/keystream).
    const CChaosStream s;
    const std::set<int> four = {11, 42, 140, 253};
    const std::set<int> ten = {27, 96, 239, 63, 189, 197, 181, 211, 147, 249};
    int nFour = 0, nTen = 0, nLongest = 0;
    for (int a = 1; a < 256; ++a)
    {
        int v = a, steps = 0;
        while (!four.count(v) && !ten.count(v))
        {
            v = s.Step8(static_cast<BYTE>(v));
            ++steps;
            ASSERT_NE(v, 0) << "start " << a << " fell to the fixed point";
        }
        (four.count(v) ? nFour : nTen)++;
        nLongest = std::max(nLongest, steps);
        if (a == 88 || a == 168)
        {
            EXPECT_EQ(steps, 15) << a;
        }
    }
    EXPECT_EQ(nFour, 149);
    EXPECT_EQ(nTen, 106);
    EXPECT_EQ(nLongest, 15);
}

TEST(StepIeee, KnownValuesAndGuards)
{
    EXPECT_EQ(CChaosStream::StepIeee(0.5), kMu / 4);
    EXPECT_EQ(CChaosStream::StepIeee(0.25), 0.748125);
    EXPECT_EQ(CChaosStream::StepIeee(0.75), 0.748125);
    for (double v : {0.0, 1.0, 1.5, -0.25, std::nan("")})
        EXPECT_EQ(CChaosStream::StepIeee(v), 0.0) << v;
}

TEST(Generate, GivesEveryExampleInBothArithmetics)
{
    bool bIeee = false;
    for (const KeyStreamExample& example : Examples())
    {
        bIeee = bIeee || example.nArithmetic == Ieee;
        const auto nEnd = static_cast<LONG>(example.nIndex + example.bytes.size());
        const LONG nPixels = 8 * nEnd;
        SizedStream s(nPixels);
        s.stream.Generate(example.x0, example.nArithmetic, nPixels);
        const auto first = s.chaos.begin() + static_cast<std::ptrdiff_t>(example.nIndex);
        EXPECT_EQ(std::vector<BYTE>(first, s.chaos.begin() + nEnd), example.bytes)
            << example.strLine;
    }
    EXPECT_TRUE(bIeee) << "no example of the IEEE stream";
}

TEST(Generate, KeyBitsAreTheChaosBytesMostSignificantBitFirst)
{
    // (pixel count, chaos bytes, key bits)
    const std::tuple<LONG, LONG, size_t> sizes[] = {{7, 1, 8}, {8, 2, 9}, {65536, 8193, 65537}};
    for (auto [nPixels, nChaos, nBits] : sizes)
    {
        for (ChaosArithmetic mode : {Fixed8, Ieee, static_cast<ChaosArithmetic>(-5)})
        {
            SizedStream s(nPixels);
            ASSERT_EQ(s.stream.m_nChaosBytes, nChaos);
            s.stream.Generate(0xB7, mode, nPixels);
            for (size_t n = 0; n < nBits; ++n)
                ASSERT_EQ(s.bits[n], (s.chaos[n / 8] >> (7 - n % 8)) & 1) << n;
            EXPECT_EQ(s.bits[nBits], 0xCC) << "wrote past key bit " << nPixels;
        }
    }
}

TEST(Generate, AnyNonZeroArithmeticActsAsIeee)
{
    SizedStream a(4096), b(4096);
    a.stream.Generate(77, Ieee, 4096);
    b.stream.Generate(77, static_cast<ChaosArithmetic>(42), 4096);
    EXPECT_EQ(a.chaos, b.chaos);
    SizedStream c(4096);
    c.stream.Generate(77, Fixed8, 4096);
    EXPECT_EQ(a.chaos[1], c.chaos[1]);
    EXPECT_NE(a.chaos, c.chaos);
}

TEST(Generate, ZeroSeedGivesAllZeroBits)
{
    for (ChaosArithmetic mode : {Fixed8, Ieee})
    {
        SizedStream s(100);
        s.stream.Generate(0, mode, 100);
        for (int n = 0; n <= 100; ++n)
            ASSERT_EQ(s.bits[n], 0);
    }
}

TEST(CipherKey, Validity)
{
    const std::tuple<int, int, bool> cases[] = {{1, 1, true},  {7, 7, true},  {1, 7, true},
                                                {4, 4, true},  {0, 3, false}, {3, 0, false},
                                                {8, 3, false}, {3, 8, false}, {255, 1, false}};
    for (auto [a, b, valid] : cases)
    {
        for (int x0 : {0, 255})
        {
            const CCipherKey key{static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(x0)};
            EXPECT_EQ(key.IsValid(), valid) << a << "," << b;
        }
    }
}

TEST(CipherKey, DrawRandomTakesX0ThenBetaThenAlpha)
{
    platform::SeedRandom(12345);
    const int r1 = platform::Random(), r2 = platform::Random(), r3 = platform::Random();
    platform::SeedRandom(12345);
    const CCipherKey key = CCipherKey::DrawRandom();
    EXPECT_EQ(key.x0, r1 / 128);
    EXPECT_EQ(key.Beta, 1 + 7 * r2 / 32768);
    EXPECT_EQ(key.Alpha, 1 + 7 * r3 / 32768);
}

TEST(CipherKey, DrawnKeysAreValidAndCoverEveryValue)
{
    platform::SeedRandom(1);
    std::set<int> alphas, betas, x0s;
    for (int i = 0; i < 20000; ++i)
    {
        const CCipherKey key = CCipherKey::DrawRandom();
        ASSERT_TRUE(key.IsValid());
        alphas.insert(key.Alpha);
        betas.insert(key.Beta);
        x0s.insert(key.x0);
    }
    EXPECT_EQ(alphas.size(), 7u);
    EXPECT_EQ(betas.size(), 7u);
    EXPECT_EQ(x0s.size(), 256u);
}

TEST(Random, SameSeedSameSequenceAndRange)
{
    platform::SeedRandom(99);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
    {
        first.push_back(platform::Random());
        ASSERT_GE(first.back(), 0);
        ASSERT_LE(first.back(), platform::RandMax);
    }
    platform::SeedRandom(99);
    for (int v : first)
        ASSERT_EQ(platform::Random(), v);
}
