// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/metrics/MetricsTestImages.h"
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
