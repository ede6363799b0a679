// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/metrics/MetricsTestImages.h"
#include "image/Dib.h"
#include "measure/DifferentialMeasures.h"

TEST(DifferentialMeasures, IdenticalAndInvertedImages)
{
    const GreyImage ramp = MakeImage(256, 4, [](int x, int) { return x; });
    GreyImage inverted = ramp;
    for (BYTE& level : inverted.levels)
        level = static_cast<BYTE>(255 - level);

    const auto same = MeasureDifference(ramp.levels, ramp.levels);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->dNpcr, 0.0);
    EXPECT_EQ(same->dUaci, 0.0);

    // |a - (255 - a)| = |2a - 255| averages 128 over the 256 levels.
    const auto flipped = MeasureDifference(ramp.levels, inverted.levels);
    ASSERT_TRUE(flipped);
    EXPECT_DOUBLE_EQ(flipped->dNpcr, 100.0);
    EXPECT_DOUBLE_EQ(flipped->dUaci, 100.0 * 128.0 / 255.0);

    const GreyImage black = ConstantImage(8, 8, 0), white = ConstantImage(8, 8, 255);
    EXPECT_DOUBLE_EQ(MeasureDifference(black.levels, white.levels)->dUaci, 100.0);

    EXPECT_FALSE(MeasureDifference(black.levels, ramp.levels)) << "sizes differ";
    EXPECT_FALSE(MeasureDifference({}, {}));
}

TEST(DifferentialMeasures, CriticalValuesOfWuNoonanAgaian)
{
    struct Case
    {
        std::uint64_t nPixels;
        double dNpcr, dUaciLow, dUaciHigh;
    };
    // Their table for alpha = 0.05.
    const Case table[] = {
        {256 * 256, 99.5693, 33.2824, 33.6447},
        {512 * 512, 99.5893, 33.3730, 33.5541},
        {1024 * 1024, 99.5994, 33.4183, 33.5088},
    };
    for (const Case& c : table)
    {
        const DifferentialCriticalValues critical = DifferentialCritical(c.nPixels);
        EXPECT_NEAR(critical.dNpcr, c.dNpcr, 5e-5) << c.nPixels;
        EXPECT_NEAR(critical.dUaciLow, c.dUaciLow, 5e-5) << c.nPixels;
        EXPECT_NEAR(critical.dUaciHigh, c.dUaciHigh, 5e-5) << c.nPixels;
    }
}

TEST(DifferentialMeasures, PassOrFail)
{
    const DifferentialCriticalValues critical = DifferentialCritical(256 * 256);
    EXPECT_TRUE(NpcrPasses({99.61, 33.46}, critical));
    EXPECT_TRUE(UaciPasses({99.61, 33.46}, critical));
    EXPECT_FALSE(NpcrPasses({99.50, 33.46}, critical));
    EXPECT_FALSE(UaciPasses({99.61, 33.20}, critical));
    EXPECT_FALSE(UaciPasses({99.61, 33.70}, critical));

    // Two unrelated random images behave as ideal cipher images do.
    const GreyImage a = RandomImage(256, 256, 7), b = RandomImage(256, 256, 8);
    const auto random = MeasureDifference(a.levels, b.levels);
    EXPECT_TRUE(NpcrPasses(*random, critical)) << random->dNpcr;
    EXPECT_TRUE(UaciPasses(*random, critical)) << random->dUaci;
}

// Two 8-bit images compared where they stand: the fill bytes of their rows
// (5 wide: three a row) never count, whatever they hold.
TEST(DifferentialMeasures, ImagesAreComparedWithoutTheirRowFill)
{
    const GreyImage first = RandomImage(5, 3, 1), second = RandomImage(5, 3, 2);
    CDib one, two, other, colour;
    ASSERT_TRUE(DibFromGreyImage(first, one));
    ASSERT_TRUE(DibFromGreyImage(second, two));
    ASSERT_EQ(one.m_nRowBytes, 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 5; x < 8; ++x)
        {
            one.m_lpBits[y * 8 + x] = 0;
            two.m_lpBits[y * 8 + x] = 255;
        }
    const auto expected = MeasureDifference(first.levels, second.levels);
    const auto measured = MeasureImageDifference(one, two);
    ASSERT_TRUE(expected && measured);
    EXPECT_EQ(measured->dNpcr, expected->dNpcr);
    EXPECT_EQ(measured->dUaci, expected->dUaci);

    ASSERT_TRUE(DibFromGreyImage(RandomImage(3, 5, 1), other));
    ASSERT_TRUE(colour.Create(5, 3, 24, nullptr, 0));
    EXPECT_FALSE(MeasureImageDifference(one, other)) << "sizes differ";
    EXPECT_FALSE(MeasureImageDifference(one, colour));
    EXPECT_FALSE(MeasureImageDifference(CDib(), CDib()));
}
