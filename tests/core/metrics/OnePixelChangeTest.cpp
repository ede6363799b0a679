// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cipher/EncryptCopy.h"
#include "core/metrics/MetricsTestImages.h"
#include "image/Dib.h"
#include "measure/FigureText.h"
#include "measure/OnePixelChange.h"

TEST(OnePixelChange, ChangesTheMiddlePixelAndOneCipherByte)
{
    struct Case
    {
        int nWidth, nHeight; // 5 wide: three fill bytes a row
        int x, y;
        ChaosArithmetic nArithmetic;
    };
    const Case table[] = {{5, 3, 2, 1, Fixed8}, {4, 2, 2, 1, Ieee}, {64, 48, 32, 24, Fixed8}};
    for (const Case& c : table)
    {
        const GreyImage image = RandomImage(c.nWidth, c.nHeight, 7);
        CDib dib;
        ASSERT_TRUE(DibFromGreyImage(image, dib));
        const auto change = MeasureOnePixelChange(dib, {3, 5, 100}, c.nArithmetic);
        ASSERT_TRUE(change) << c.nWidth;
        EXPECT_EQ(change->x, c.x);
        EXPECT_EQ(change->y, c.y);
        EXPECT_EQ(change->nFrom, image.At(c.x, c.y));
        // A rotation keeps a change inside its byte: one pixel of all differs.
        const std::uint64_t nPixels = image.levels.size();
        EXPECT_DOUBLE_EQ(change->measures.dNpcr, 100.0 / static_cast<double>(nPixels));
        EXPECT_EQ(change->measures.nDiffering, 1u);
        EXPECT_EQ(change->measures.nPositions, nPixels);
        EXPECT_GT(change->measures.dUaci, 0.0);
        EXPECT_EQ(change->critical.dNpcr, DifferentialCritical(nPixels).dNpcr);
        EXPECT_FALSE(change->bNpcrPasses);
        EXPECT_FALSE(change->bUaciPasses);
    }
}

// The measure must be what the cipher does: the plain image and its changed
// copy each encrypted by EncryptCopy, as the workbench encrypts, and the two
// cipher images compared.
TEST(OnePixelChange, AsTwoWholeEncryptions)
{
    struct Case
    {
        int nWidth, nHeight;
        CCipherKey key;
        ChaosArithmetic nArithmetic;
    };
    const Case table[] = {
        {1, 1, {3, 5, 100}, Ieee},     {7, 5, {1, 7, 0}, Fixed8},
        {301, 299, {3, 6, 151}, Ieee}, {301, 299, {7, 1, 255}, Fixed8}, // blocks of the key stream
        {512, 257, {2, 4, 37}, Ieee},  {130, 1001, {5, 3, 200}, Fixed8},
        {1, 70000, {3, 5, 100}, Ieee}, {1, 9, {5, 1, 77}, Fixed8}, // a tail left as it is
        {256, 256, {4, 4, 128}, Ieee}, {256, 256, {6, 2, 1}, Fixed8},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight << " key "
                                        << int(c.key.Alpha) << ' ' << int(c.key.Beta) << ' '
                                        << int(c.key.x0) << (c.nArithmetic == Ieee ? " IEEE" : ""));
        GreyImage image = RandomImage(c.nWidth, c.nHeight, 11);
        CDib plain, changed, one, two;
        ASSERT_TRUE(DibFromGreyImage(image, plain));
        image.levels[static_cast<std::size_t>(c.nHeight / 2) * static_cast<std::size_t>(c.nWidth) +
                     static_cast<std::size_t>(c.nWidth / 2)] ^= 1;
        ASSERT_TRUE(DibFromGreyImage(image, changed));
        ASSERT_TRUE(EncryptCopy(plain, c.key, c.nArithmetic, one));
        ASSERT_TRUE(EncryptCopy(changed, c.key, c.nArithmetic, two));
        const auto expected = MeasureImageDifference(one, two);
        const auto change = MeasureOnePixelChange(plain, c.key, c.nArithmetic);
        ASSERT_TRUE(expected && change);
        EXPECT_EQ(change->measures.dNpcr, expected->dNpcr);
        EXPECT_EQ(change->measures.dUaci, expected->dUaci);
    }
}

TEST(OnePixelChange, NothingWithoutAGreyImageOrAValidKey)
{
    CDib none, colour, grey;
    ASSERT_TRUE(colour.Create(4, 4, 24, nullptr, 0));
    ASSERT_TRUE(DibFromGreyImage(ConstantImage(4, 4, 9), grey));
    EXPECT_FALSE(MeasureOnePixelChange(none, {3, 5, 100}, Fixed8));
    EXPECT_FALSE(MeasureOnePixelChange(colour, {3, 5, 100}, Fixed8));
    EXPECT_FALSE(MeasureOnePixelChange(grey, {0, 5, 100}, Fixed8));
    EXPECT_TRUE(MeasureOnePixelChange(grey, {3, 5, 100}, Fixed8));
}

TEST(FigureText, NumbersAsTheMeasuresShowThem)
{
    struct Case
    {
        std::string strText, strExpected;
    };
    const Case table[] = {
        {FormatFixed(7.99936, 4), "7.9994"},
        {FormatFixed(-0.00012, 4), "-0.0001"},
        {FormatFixed(0.5, 0), "0"}, // ties to even, as printf does
        {FormatFixed(std::nan(""), 4), "nan"},
        {FormatFixed(-HUGE_VAL, 2), "-inf"},
        {FormatFixed(std::optional<double>(), 4), "none"},
        {FormatFixed(std::optional<double>(0.25), 3), "0.250"},
        {FormatShare(1, 3), "33.33 %"},
        {FormatShare(63535, 65536, 1), "96.9 %"},
        {FormatShare(5, 0), "0.00 %"},
        {FormatRatio(1, 3), "0.3333333333"},
        {FormatRatio(0, 0), "0"},
        // One changed pixel in 12 Mpx showed as 0.0000 %.
        {FormatFixedNonZero(100.0 / 12e6, 4), "0.0000083"},
        {FormatFixedNonZero(100.0 / 65536, 4), "0.0015"},
        {FormatFixedNonZero(4e-5, 4), "0.000040"},
        {FormatFixedNonZero(0.0, 4), "0.0000"},
        {FormatFixedNonZero(-4e-7, 2), "-0.00000040"},
    };
    for (const Case& c : table)
        EXPECT_EQ(c.strText, c.strExpected);
}
