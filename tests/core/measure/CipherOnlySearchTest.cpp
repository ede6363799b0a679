// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/measure/KeySearchImages.h"
#include "core/perf/PlainPaths.h"
#include "measure/KeySearch.h"

namespace
{
// Alpha + Beta = 8 (a rotation of 0 at every pixel whose following key bit
// is 1), x0 = 0 (every key bit 0), 128, 255, and a few others.
const FullKey kKeys[] = {Key(3, 6, 151, Ieee), Key(3, 5, 77, Ieee),  Key(1, 7, 0, Ieee),
                         Key(4, 4, 128, Ieee), Key(5, 3, 255, Ieee), Key(7, 2, 1, Ieee),
                         Key(2, 1, 200, Ieee)};

// Right means: the best key decrypts the whole image back to its plain
// bytes, and the search says that it stands out.
void ExpectFound(const CDib& plain, const FullKey& truth, const std::string& strWhat)
{
    CDib cipher;
    EncryptDib(plain, truth, cipher);
    const CipherOnlyResult r = SearchKeyCipherOnly(cipher);
    SCOPED_TRACE(testing::Message()
                 << strWhat << ", key " << int(truth.key.Alpha) << " " << int(truth.key.Beta) << " "
                 << int(truth.key.x0) << " arithmetic " << truth.nArithmetic);
    ASSERT_NE(r.Best(), nullptr);
    EXPECT_EQ(Decrypted(cipher, *r.Best()), PixelsOf(plain));
    EXPECT_TRUE(r.StandsOut()) << "best " << r.best[0].dScore << " runner-up " << r.best[1].dScore
                               << " median " << r.dMedian << "; on " << r.nDiffering << " pairs "
                               << r.dBestOnDiffering << " against " << r.dRunnerUpOnDiffering;
    EXPECT_NE(std::find(r.bestClass.begin(), r.bestClass.end(), *r.Best()), r.bestClass.end());
}

TEST(CipherOnlySearch, DemoSamplesInBothArithmetics)
{
    for (const char* pszSample : {"shapes.bmp", "waves.bmp"})
    {
        CDib plain;
        ASSERT_TRUE(plain.Load(std::string(HELT_SOURCE_DIR) + "/samples/" + pszSample));
        for (FullKey k : kKeys)
            for (const ChaosArithmetic n : {Fixed8, Ieee})
            {
                k.nArithmetic = n;
                ExpectFound(plain, k, pszSample);
            }
    }
}

TEST(CipherOnlySearch, NaturalPicturesOfSeveralShapes)
{
    struct Shape
    {
        int nWidth, nHeight, nVariant;
    };
    for (const Shape s : {Shape{256, 256, 0}, Shape{203, 150, 1}, Shape{640, 97, 2}})
    {
        CDib plain;
        MakeNaturalDib(plain, s.nWidth, s.nHeight, s.nVariant);
        for (FullKey k : kKeys)
            for (const ChaosArithmetic n : {Fixed8, Ieee})
            {
                k.nArithmetic = n;
                ExpectFound(plain, k, std::to_string(s.nWidth) + " x " + std::to_string(s.nHeight));
            }
    }
}

// Keys that decrypt every byte alike form the best's class: with x0 = 0,
// Beta and the arithmetic play no part.
TEST(CipherOnlySearch, ZeroX0ClassHoldsEveryBetaAndArithmetic)
{
    CDib plain, cipher;
    MakeNaturalDib(plain, 128, 128);
    EncryptDib(plain, Key(6, 2, 0, Fixed8), cipher);
    const CipherOnlyResult r = SearchKeyCipherOnly(cipher);
    EXPECT_EQ(r.bestClass.size(), 14u);
    for (const FullKey& k : r.bestClass)
        EXPECT_TRUE(k.key.Alpha == 6 && k.key.x0 == 0);
}

TEST(CipherOnlySearch, NoiseHasNoKeyThatStandsOut)
{
    std::mt19937 random(TestSeed());
    for (const int nSide : {64, 512})
    {
        CDib plain, cipher;
        MakeGreyDib(plain, nSide, nSide,
                    [&](int, int) { return static_cast<int>(random() >> 24); });
        EncryptDib(plain, Key(3, 6, 151, Ieee), cipher);
        const CipherOnlyResult r = SearchKeyCipherOnly(cipher);
        EXPECT_FALSE(r.StandsOut())
            << nSide << ": best " << r.best[0].dScore << " median " << r.dMedian;
        EXPECT_GT(r.nPairs, 0);
    }
    // Nor for an image that every rotation leaves alike.
    CDib black;
    MakeGreyDib(black, 64, 64, [](int, int) { return 0; });
    EXPECT_FALSE(SearchKeyCipherOnly(black).StandsOut());
}
} // namespace
