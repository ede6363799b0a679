// SPDX-License-Identifier: MIT
// The ciphertext-only search on natural crops and pages of text: a key may be
// said to stand out only when every byte of its decryption is right, and
// bytes called uncertain are the only ones that may be wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/measure/KeySearchImages.h"
#include "measure/KeySearch.h"

namespace
{
const std::string kData = HELT_SOURCE_DIR "/tests/data/keysearch/";

// Level (x, y) of a picture, counted from its top left as an image program counts.
int LevelAt(const CDib& picture, int x, int y)
{
    return picture.m_lpBits[static_cast<std::size_t>(picture.m_nHeight - 1 - y) *
                                static_cast<std::size_t>(picture.m_nRowBytes) +
                            static_cast<std::size_t>(x)];
}

// The w x h part of a picture whose top left corner is (x0, y0).
void Crop(const CDib& picture, int x0, int y0, int nWidth, int nHeight, CDib& crop)
{
    MakeGreyDib(crop, nWidth, nHeight,
                [&](int x, int y) { return LevelAt(picture, x0 + x, y0 + nHeight - 1 - y); });
}

// A natural picture whose bottom row, where the cipher starts, is a line of
// the page of text from x0 on.
void NaturalWithTextBelow(const CDib& page, int x0, CDib& picture)
{
    constexpr int nWidth = 128, nHeight = 96;
    MakeGreyDib(picture, nWidth, nHeight,
                [&](int x, int y) {
                    return y == 0 ? LevelAt(page, x0 + x, 20)
                                  : NaturalLevel(x, y, nWidth, nHeight, 1);
                });
}

struct Outcome
{
    CipherOnlyResult result;
    std::vector<LONG> wrongBytes; // where the best key's decryption is not the plain image
};

Outcome Search(const CDib& plain, const FullKey& truth)
{
    CDib cipher;
    EncryptDib(plain, truth, cipher);
    Outcome outcome{SearchKeyCipherOnly(cipher), {}};
    if (const FullKey* pBest = outcome.result.Best())
    {
        const std::vector<BYTE> decrypted = Decrypted(cipher, *pBest), original = PixelsOf(plain);
        for (std::size_t i = 0; i < original.size(); ++i)
            if (decrypted[i] != original[i])
                outcome.wrongBytes.push_back(static_cast<LONG>(i));
    }
    return outcome;
}

bool Unbeaten(const CipherOnlyResult& r, const FullKey& k)
{
    return std::any_of(r.unbeaten.begin(), r.unbeaten.end(),
                       [&](const CloseKey& close) { return close.key == k; });
}
} // namespace

// A page of text on light grey paper (ImageMagick, DejaVu Sans 10 pt): from
// its top left 64 x 64 crop under key 2 3 100 in 8-bit fixed point, the
// search took x0 = 101 and said it stood out, on 3 pairs of neighbours; bytes
// 6 and 7 of its decryption were wrong. The true key is now weighed on those
// pairs and not beaten, and so is Alpha = 6, which swaps the halves of every
// byte: a page of text and its swapped page are nearly as smooth.
TEST(CipherOnlyCertainty, ThePageOfTextHasNoKeyThatStandsOut)
{
    CDib page, crop;
    ASSERT_TRUE(page.Load(kData + "text-page-light.png"));
    Crop(page, 0, 0, 64, 64, crop);
    const Outcome o = Search(crop, Key(2, 3, 100, Fixed8));
    const CipherOnlyResult& r = o.result;
    ASSERT_EQ(*r.Best(), Key(2, 3, 101, Fixed8));
    EXPECT_EQ(o.wrongBytes, (std::vector<LONG>{6, 7}));
    EXPECT_EQ(r.nVerdict, CipherOnlyVerdict::NoneStandsOut);
    EXPECT_TRUE(Unbeaten(r, Key(2, 3, 100, Fixed8)));
    EXPECT_TRUE(std::any_of(r.unbeaten.begin(), r.unbeaten.end(),
                            [](const CloseKey& close)
                            { return close.key.key.Alpha == 6 && close.nDifferingBytes > 3000; }));
}

// Text in the first row of a natural picture: the rest of the picture tells
// the class of keys, the text leaves its first bytes uncertain; the best key
// decrypts every other byte right.
TEST(CipherOnlyCertainty, TextInTheFirstRowLeavesItsBytesUncertain)
{
    CDib page, picture;
    ASSERT_TRUE(page.Load(kData + "text-page-light.png"));
    NaturalWithTextBelow(page, 13, picture);
    const FullKey truth = Key(3, 6, 151, Ieee);
    const Outcome o = Search(picture, truth);
    const CipherOnlyResult& r = o.result;
    ASSERT_EQ(r.nVerdict, CipherOnlyVerdict::Uncertain);
    EXPECT_FALSE(o.wrongBytes.empty());
    EXPECT_TRUE(std::includes(r.uncertainBytes.begin(), r.uncertainBytes.end(),
                              o.wrongBytes.begin(), o.wrongBytes.end()));
    EXPECT_LE(r.uncertainBytes.back(), 7);
    for (const FullKey& k : {truth, *r.Best()})
        EXPECT_NE(std::find(r.uncertainClass.begin(), r.uncertainClass.end(), k),
                  r.uncertainClass.end());
}

// Crops of two pages of text, of the demo's pictures and of the tests'
// natural picture, and natural pictures with text in their first row,
// 32 x 24 to 200 x 200, under keys of both arithmetics.
TEST(CipherOnlyCertainty, NoVerdictClaimsMoreThanItsDecryptionShows)
{
    CDib light, grey, shapes, waves, natural;
    ASSERT_TRUE(light.Load(kData + "text-page-light.png"));
    ASSERT_TRUE(grey.Load(kData + "text-page-grey.png"));
    ASSERT_TRUE(shapes.Load(HELT_SOURCE_DIR "/samples/shapes.bmp"));
    ASSERT_TRUE(waves.Load(HELT_SOURCE_DIR "/samples/waves.bmp"));
    MakeNaturalDib(natural, 240, 240, 1);
    struct Case
    {
        const CDib* pPicture; // null: the natural picture with text below
        const char* pszName;
        int x0, y0, nWidth, nHeight;
        bool bTellsKey; // a picture, not a page: the search must find the key's class
    };
    const Case cases[] = {
        {&light, "light page", 0, 0, 64, 64, false},
        {&light, "light page", 40, 21, 64, 64, false},
        {&light, "light page", 13, 50, 64, 64, false},
        {&light, "light page", 0, 0, 32, 24, false},
        {&light, "light page", 60, 60, 200, 200, false},
        {&grey, "grey page", 40, 21, 64, 64, false},
        {&grey, "grey page", 0, 0, 200, 200, false},
        {&shapes, "shapes", 0, 0, 32, 24, true},
        {&shapes, "shapes", 100, 40, 64, 64, true},
        {&waves, "waves", 0, 0, 32, 24, true},
        {&waves, "waves", 50, 20, 200, 200, true},
        {&natural, "natural", 0, 0, 32, 24, true},
        {&natural, "natural", 30, 100, 100, 100, true},
        {nullptr, "natural with text below", 0, 0, 128, 96, true},
        {nullptr, "natural with text below", 40, 0, 128, 96, true},
    };
    const FullKey keys[] = {Key(2, 3, 100, Fixed8), Key(3, 6, 151, Ieee), Key(5, 2, 77, Fixed8),
                            Key(6, 7, 200, Ieee)};
    for (const Case& c : cases)
    {
        CDib crop;
        if (c.pPicture != nullptr)
            Crop(*c.pPicture, c.x0, c.y0, c.nWidth, c.nHeight, crop);
        else
            NaturalWithTextBelow(light, c.x0, crop);
        for (const FullKey& k : keys)
        {
            SCOPED_TRACE(testing::Message() << c.pszName << " at (" << c.x0 << ", " << c.y0 << "), "
                                            << c.nWidth << " x " << c.nHeight << ", key "
                                            << int(k.key.Alpha) << " " << int(k.key.Beta) << " "
                                            << int(k.key.x0) << " arithmetic " << k.nArithmetic);
            const Outcome o = Search(crop, k);
            switch (o.result.nVerdict)
            {
            case CipherOnlyVerdict::StandsOut:
                EXPECT_TRUE(o.wrongBytes.empty()) << o.wrongBytes.size() << " bytes wrong";
                break;
            case CipherOnlyVerdict::Uncertain:
                EXPECT_LE(o.result.uncertainBytes.size(), std::size_t{kFewUncertainBytes});
                EXPECT_TRUE(std::includes(o.result.uncertainBytes.begin(),
                                          o.result.uncertainBytes.end(), o.wrongBytes.begin(),
                                          o.wrongBytes.end()));
                break;
            case CipherOnlyVerdict::NoneStandsOut:
                EXPECT_FALSE(c.bTellsKey);
                break;
            }
        }
    }
}
