// SPDX-License-Identifier: MIT
// The fast key stream against the plain one, step by step: every x0, both
// arithmetics, pixel counts around whole chaos bytes, and one long enough to
// be written around the caches.
#include "core/perf/PlainPaths.h"

namespace
{
constexpr BYTE kGuard = 0xC3;

// A stream with arrays sized for nPixels as the workbench sizes them, and one
// guard byte after each array.
struct SizedStream
{
    CChaosStream stream;
    std::vector<BYTE> chaos;
    std::vector<BYTE> keyBits;

    explicit SizedStream(LONG nPixels)
        : chaos(static_cast<std::size_t>(nPixels / 8 + 1) + 1, kGuard),
          keyBits(static_cast<std::size_t>(nPixels) + 2, kGuard)
    {
        stream.m_nChaosBytes = nPixels / 8 + 1;
        stream.m_lpChaos = chaos.data();
        stream.m_lpKeyBits = keyBits.data();
    }
};

void ExpectPlainStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    SizedStream s(nPixels);
    s.stream.Generate(x0, nArithmetic, nPixels);
    const plain::Stream expected = plain::Generate(x0, nArithmetic, nPixels);
    ASSERT_TRUE(std::equal(expected.chaos.begin(), expected.chaos.end(), s.chaos.begin()))
        << "chaos bytes, x0 " << int(x0) << " arithmetic " << nArithmetic << " pixels " << nPixels;
    ASSERT_TRUE(std::equal(expected.keyBits.begin(), expected.keyBits.end(), s.keyBits.begin()))
        << "key bits, x0 " << int(x0) << " arithmetic " << nArithmetic << " pixels " << nPixels;
    ASSERT_EQ(s.chaos.back(), kGuard) << "wrote past the chaos bytes";
    ASSERT_EQ(s.keyBits.back(), kGuard) << "wrote past key bit " << nPixels;
}
} // namespace

TEST(FastKeyStream, EveryStartAndPixelCountGivesThePlainStream)
{
    const LONG counts[] = {0, 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 119, 1000};
    for (const ChaosArithmetic nArithmetic : {Fixed8, Ieee, static_cast<ChaosArithmetic>(-5)})
    {
        for (const LONG nPixels : counts)
            for (int x0 = 0; x0 < 256; ++x0)
                ExpectPlainStream(static_cast<BYTE>(x0), nArithmetic, nPixels);
        for (const LONG nPixels : {65535, 65536, 123457})
            for (const int x0 : {1, 88, 128, 168, 255})
                ExpectPlainStream(static_cast<BYTE>(x0), nArithmetic, nPixels);
    }
}

TEST(FastKeyStream, LongStreamsGiveThePlainStream)
{
    // Long enough for the repeated period to be written around the caches;
    // 88 takes the longest way into its cycle, 27 ends in the 10-cycle.
    const LONG nPixels = (LONG{9} << 20) + 3;
    for (const BYTE x0 : {BYTE{0}, BYTE{88}, BYTE{27}, BYTE{128}})
        ExpectPlainStream(x0, Fixed8, nPixels);
    std::mt19937 engine(TestSeed());
    ExpectPlainStream(static_cast<BYTE>(engine()), Ieee, nPixels);
}
