// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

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
        EXPECT_GT(change->measures.dUaci, 0.0);
        EXPECT_EQ(change->critical.dNpcr, DifferentialCritical(nPixels).dNpcr);
        EXPECT_FALSE(change->bNpcrPasses);
        EXPECT_FALSE(change->bUaciPasses);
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
    };
    for (const Case& c : table)
        EXPECT_EQ(c.strText, c.strExpected);
}
