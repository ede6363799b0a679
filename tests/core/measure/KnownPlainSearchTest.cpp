// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/measure/KeySearchImages.h"
#include "core/perf/PlainPaths.h"
#include "measure/KeyClasses.h"
#include "measure/KeySearch.h"

namespace
{
std::vector<FullKey> AllKeys(const KnownPlainResult& r)
{
    std::vector<FullKey> keys;
    for (const KeyClass& c : r.classes)
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    return keys;
}

bool Holds(const std::vector<FullKey>& keys, const FullKey& k)
{
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// Every key found encrypts the plain image into the cipher image, the true
// key is among them, the keys of a class turn alike and those of different
// classes do not.
void ExpectSound(const KnownPlainResult& r, const CDib& plain, const CDib& cipher,
                 const FullKey& truth)
{
    ASSERT_TRUE(r.nOutcome == KnownPlainOutcome::Decided ||
                r.nOutcome == KnownPlainOutcome::Undecided);
    const std::vector<FullKey> keys = AllKeys(r);
    EXPECT_EQ(keys.size(), r.nKeys);
    EXPECT_TRUE(Holds(keys, truth));
    for (const FullKey& k : keys)
    {
        CDib again;
        EncryptDib(plain, k, again);
        ASSERT_EQ(PixelsOf(again), PixelsOf(cipher));
    }
    for (std::size_t a = 0; a < r.classes.size(); ++a)
    {
        const FullKey& first = r.classes[a].keys.front();
        for (const FullKey& k : r.classes[a].keys)
            EXPECT_TRUE(TurnAlike(first, k, r.nProcessed));
        if (a > 0)
        {
            EXPECT_FALSE(TurnAlike(r.classes[0].keys.front(), first, r.nProcessed));
        }
    }
    EXPECT_EQ(r.nOutcome == KnownPlainOutcome::Decided, r.classes.size() == 1);
}

TEST(KnownPlainSearch, RandomKeysAndShapes)
{
    std::mt19937 random(TestSeed());
    for (int nTrial = 0; nTrial < 24; ++nTrial)
    {
        const int nWidth = 1 + static_cast<int>(random() % 90);
        const int nHeight = 1 + static_cast<int>(random() % 40);
        const FullKey truth =
            Key(1 + random() % 7, 1 + random() % 7, random() % 256, random() % 2 ? Fixed8 : Ieee);
        const bool bNoise = random() % 2;
        CDib plain, cipher;
        MakeGreyDib(plain, nWidth, nHeight,
                    [&](int x, int y) {
                        return bNoise ? static_cast<int>(random() % 256)
                                      : NaturalLevel(x, y, nWidth, nHeight, 0);
                    });
        EncryptDib(plain, truth, cipher);
        SCOPED_TRACE(testing::Message()
                     << nWidth << " x " << nHeight << ", key " << int(truth.key.Alpha) << " "
                     << int(truth.key.Beta) << " " << int(truth.key.x0) << " arithmetic "
                     << truth.nArithmetic);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, truth);
        EXPECT_EQ(r.nPixels, nWidth * nHeight);
    }
}

// Images large enough to decide: only the true key's class is left.
TEST(KnownPlainSearch, NoiseDecidesOnTheTrueKey)
{
    std::mt19937 random(TestSeed());
    for (const FullKey& truth : {Key(3, 6, 151, Fixed8), Key(3, 6, 151, Ieee), Key(4, 4, 128, Ieee),
                                 Key(5, 3, 255, Fixed8), Key(1, 7, 1, Ieee)})
    {
        CDib plain, cipher;
        MakeGreyDib(plain, 301, 233, [&](int, int) { return static_cast<int>(random() % 256); });
        EncryptDib(plain, truth, cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, truth);
        EXPECT_EQ(r.nOutcome, KnownPlainOutcome::Decided);
        ASSERT_EQ(r.nKeys, 1u);
        EXPECT_EQ(*r.Best(), truth);
        EXPECT_GT(r.nDeciding, 0);
        EXPECT_LE(r.nDeciding, r.nInformative);
        EXPECT_EQ(r.nConfirmed, 301 * 233); // more than one block of the confirmation
    }
}

// What the classes hold, and how they are explained.
TEST(KnownPlainSearch, EquivalenceClasses)
{
    // x0 = 0: every key bit is 0, so Beta and the arithmetic play no part.
    {
        CDib plain, cipher;
        MakeNaturalDib(plain, 64, 48);
        EncryptDib(plain, Key(3, 6, 0, Ieee), cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, Key(3, 6, 0, Ieee));
        ASSERT_EQ(r.classes.size(), 1u);
        EXPECT_EQ(r.classes[0].nSameness, KeyClassSameness::ZeroStream);
        EXPECT_EQ(r.classes[0].keys.size(), 14u);
        for (const FullKey& k : r.classes[0].keys)
            EXPECT_TRUE(k.key.Alpha == 3 && k.key.x0 == 0);
    }
    // 8-bit fixed point, the first 8 pixels black: x0 and 256 - x0 differ only
    // in those pixels' key bits, and black turns alike under both.
    {
        CDib plain, cipher;
        MakeGreyDib(plain, 64, 48,
                    [](int x, int y)
                    { return y == 0 && x < 8 ? 0 : NaturalLevel(x, y, 64, 48, 1); });
        EncryptDib(plain, Key(3, 6, 151, Fixed8), cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, Key(3, 6, 151, Fixed8));
        EXPECT_EQ(r.nOutcome, KnownPlainOutcome::Undecided);
        // 105 = 256 - 151, and 106 and 150, whose step gives the same byte.
        std::vector<FullKey> firsts;
        for (const KeyClass& c : r.classes)
        {
            firsts.push_back(c.keys.front());
            EXPECT_EQ(c.keys.size(), 1u);
            if (c.nRelation != KeyClassRelation::First)
            {
                EXPECT_EQ(c.nRelation, KeyClassRelation::SameAfterFirst);
                EXPECT_LT(c.nPartingBit, 8);
                EXPECT_GT(c.nPartingBitAfterFirst, r.nProcessed);
            }
        }
        EXPECT_EQ(firsts, (std::vector<FullKey>{Key(3, 6, 105, Fixed8), Key(3, 6, 106, Fixed8),
                                                Key(3, 6, 150, Fixed8), Key(3, 6, 151, Fixed8)}));
    }
    // In IEEE double x0 = 151 and 105 differ in their first chaos byte, and
    // after it rounding does not part them at all.
    {
        CDib plain, cipher;
        MakeGreyDib(plain, 64, 48,
                    [](int x, int y)
                    { return y == 0 && x < 8 ? 0 : NaturalLevel(x, y, 64, 48, 1); });
        EncryptDib(plain, Key(3, 6, 151, Ieee), cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, Key(3, 6, 151, Ieee));
        ASSERT_EQ(r.classes.size(), 2u);
        EXPECT_EQ(r.classes[0].keys, std::vector<FullKey>{Key(3, 6, 105, Ieee)});
        EXPECT_EQ(r.classes[1].nRelation, KeyClassRelation::MirrorIeee);
        EXPECT_LT(r.classes[1].nPartingBit, 8);
        EXPECT_GT(r.classes[1].nPartingBitAfterFirst, r.nProcessed);
    }
    // Four pixels read five key bits, the top of x0: keys whose x0 share them
    // encrypt alike in both arithmetics. So do the keys with the complement of
    // those bits and Alpha 8 - (Alpha + Beta) mod 8: left and right swap.
    {
        CDib plain, cipher;
        MakeGreyDib(plain, 2, 2, [](int x, int y) { return 0x96 + x + 2 * y; });
        EncryptDib(plain, Key(2, 5, 0xA7, Ieee), cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        ExpectSound(r, plain, cipher, Key(2, 5, 0xA7, Ieee));
        const auto itTrue =
            std::find_if(r.classes.begin(), r.classes.end(),
                         [](const KeyClass& c) { return Holds(c.keys, Key(2, 5, 0xA7, Ieee)); });
        ASSERT_NE(itTrue, r.classes.end());
        EXPECT_EQ(itTrue->nSameness, KeyClassSameness::SameTurns);
        for (int nLow = 0; nLow < 8; ++nLow)
            for (const ChaosArithmetic n : {Fixed8, Ieee})
            {
                EXPECT_TRUE(Holds(itTrue->keys, Key(2, 5, 0xA0 + nLow, n))) << nLow;
                EXPECT_TRUE(Holds(itTrue->keys, Key(1, 5, 0x58 + nLow, n))) << nLow;
            }
        EXPECT_EQ(itTrue->keys.size(), 32u);
    }
}

TEST(KnownPlainSearch, UniformImageIsUndecided)
{
    for (const int nLevel : {0x00, 0xFF})
    {
        CDib plain, cipher;
        MakeGreyDib(plain, 40, 30, [&](int, int) { return nLevel; });
        EncryptDib(plain, Key(3, 6, 151, Ieee), cipher);
        const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
        EXPECT_EQ(r.nOutcome, KnownPlainOutcome::Undecided);
        EXPECT_EQ(r.nKeys, static_cast<std::size_t>(kKeyCount));
        EXPECT_EQ(r.nInformative, 0);
        EXPECT_GT(r.classes.size(), 1000u);
    }
    // 0x55 turns into 0xAA under odd rotations: only the parity of each
    // rotation shows, so many keys remain.
    CDib plain, cipher;
    MakeGreyDib(plain, 40, 30, [](int, int) { return 0x55; });
    EncryptDib(plain, Key(3, 6, 151, Ieee), cipher);
    const KnownPlainResult r = SearchKeyKnownPlain(plain, cipher);
    ExpectSound(r, plain, cipher, Key(3, 6, 151, Ieee));
    EXPECT_EQ(r.nOutcome, KnownPlainOutcome::Undecided);
}

TEST(KnownPlainSearch, PairsNoKeyExplains)
{
    CDib plain, cipher;
    MakeNaturalDib(plain, 50, 20);
    EncryptDib(plain, Key(3, 6, 151, Ieee), cipher);
    // A byte no rotation of its plain byte gives, in the sample or past it.
    for (const LONG nAt : {LONG{3}, LONG{700}})
    {
        CDib changed;
        changed.CopyFrom(cipher);
        changed.m_lpBits[nAt] = static_cast<BYTE>(plain.m_lpBits[nAt] ^ 1); // another bit count
        const KnownPlainResult r = SearchKeyKnownPlain(plain, changed);
        EXPECT_EQ(r.nOutcome, KnownPlainOutcome::NoKey) << nAt;
        EXPECT_EQ(r.nKeys, 0u);
        EXPECT_EQ(r.nMismatchAt, nAt);
    }
    // A cipher image of another size, or with a byte beyond the cipher's reach changed.
    CDib other;
    MakeNaturalDib(other, 51, 20);
    EXPECT_EQ(SearchKeyKnownPlain(plain, other).nOutcome, KnownPlainOutcome::NotAPair);
    CDib wide, wideCipher;
    MakeNaturalDib(wide, 6, 4); // rows of 8 bytes: the last 8 bytes are not turned
    EncryptDib(wide, Key(3, 6, 151, Ieee), wideCipher);
    EXPECT_NE(SearchKeyKnownPlain(wide, wideCipher).nOutcome, KnownPlainOutcome::NotAPair);
    wideCipher.m_lpBits[30] ^= 1;
    EXPECT_EQ(SearchKeyKnownPlain(wide, wideCipher).nOutcome, KnownPlainOutcome::NotAPair);
}
} // namespace
