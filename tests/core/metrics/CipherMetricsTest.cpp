// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "core/metrics/MetricsTestImages.h"
#include "image/Dib.h"
#include "measure/CipherMetrics.h"

namespace
{
constexpr std::uint32_t kSeed = 20110401;
} // namespace

TEST(CipherMetrics, ConstantImageHasNoEntropyAndNoCorrelation)
{
    const GreyImage image = ConstantImage(64, 48, 77);
    const ImageFigures figures = MeasureImage(image);
    EXPECT_EQ(figures.histogram[77], 64u * 48u);
    EXPECT_EQ(HistogramTotal(figures.histogram), 64u * 48u);
    EXPECT_EQ(figures.dEntropy, 0.0);
    // All n pixels in one level: (n - n/256)^2 / (n/256) + 255 n/256 = 255 n.
    ASSERT_TRUE(figures.chiSquare);
    EXPECT_NEAR(*figures.chiSquare, 255.0 * 64 * 48, 1e-6);
    ASSERT_TRUE(figures.localEntropy);
    EXPECT_EQ(figures.localEntropy->dMean, 0.0);
    for (const auto& correlation : figures.correlation)
        EXPECT_FALSE(correlation) << "a constant image has no correlation coefficient";
}

TEST(CipherMetrics, TwoLevelPatternsGiveOneBitAndPlusOrMinusOne)
{
    struct Case
    {
        const char* pszName;
        GreyImage image;
        double dHorizontal, dVertical, dDiagonal;
    };
    const Case cases[] = {
        {"checkerboard", CheckerImage(64, 64), -1.0, -1.0, 1.0},
        {"vertical stripes", MakeImage(64, 64, [](int x, int) { return x % 2 ? 200 : 10; }), -1.0,
         1.0, -1.0},
        {"horizontal stripes", MakeImage(64, 64, [](int, int y) { return y % 2 ? 200 : 10; }), 1.0,
         -1.0, -1.0},
    };
    for (const Case& c : cases)
    {
        const ImageFigures figures = MeasureImage(c.image);
        EXPECT_DOUBLE_EQ(figures.dEntropy, 1.0) << c.pszName;
        const double expected[] = {c.dHorizontal, c.dVertical, c.dDiagonal};
        for (std::size_t d = 0; d < 3; ++d)
        {
            ASSERT_TRUE(figures.correlation[d]) << c.pszName << ' ' << d;
            EXPECT_NEAR(*figures.correlation[d], expected[d], 1e-12) << c.pszName << ' ' << d;
        }
        // Every 44 x 44 block holds 968 pixels of each level: one bit.
        ASSERT_TRUE(figures.localEntropy) << c.pszName;
        EXPECT_DOUBLE_EQ(figures.localEntropy->dMean, 1.0) << c.pszName;
    }
}

TEST(CipherMetrics, FlatHistogramHasEightBitsAndNoChiSquare)
{
    const GreyImage ramp = MakeImage(256, 16, [](int x, int) { return x; });
    const ImageFigures figures = MeasureImage(ramp);
    EXPECT_DOUBLE_EQ(figures.dEntropy, 8.0);
    ASSERT_TRUE(figures.chiSquare);
    EXPECT_EQ(*figures.chiSquare, 0.0);
    // Right neighbours differ by one (except at the wrap), so r is nearly 1.
    EXPECT_GT(*figures.correlation[0], 0.999);
    EXPECT_DOUBLE_EQ(*figures.correlation[1], 1.0);
}

TEST(CipherMetrics, RandomImageLooksRandom)
{
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    const ImageFigures figures = MeasureImage(RandomImage(256, 256, kSeed));
    EXPECT_GT(figures.dEntropy, 7.99);
    EXPECT_LT(figures.dEntropy, 8.0);
    // Chi-square with 255 degrees of freedom: mean 255, deviation about 22.6.
    EXPECT_GT(*figures.chiSquare, 150.0);
    EXPECT_LT(*figures.chiSquare, 360.0);
    ASSERT_TRUE(figures.localEntropy);
    EXPECT_NEAR(figures.localEntropy->dMean, ExpectedBlockEntropy(1936), 0.01);
    for (const auto& correlation : figures.correlation)
        EXPECT_LT(std::fabs(*correlation), 0.02);
}

TEST(CipherMetrics, ExpectedEntropyOfRandomBlocks)
{
    // 256 levels in 1936 pixels cannot all be equally frequent: a random block
    // scores 7.902469317 (the centre of Wu et al.'s 2013 acceptance interval).
    EXPECT_NEAR(ExpectedBlockEntropy(1936), 7.902469317, 1e-8);
    EXPECT_NEAR(ExpectedBlockEntropy(1), 0.0, 1e-12);
    EXPECT_GT(ExpectedBlockEntropy(1 << 20), 7.9998);
}

TEST(CipherMetrics, LocalEntropyNeedsOneWholeBlock)
{
    EXPECT_FALSE(LocalShannonEntropy(ConstantImage(43, 100, 0)));
    EXPECT_FALSE(LocalShannonEntropy(ConstantImage(100, 43, 0)));
    EXPECT_TRUE(LocalShannonEntropy(ConstantImage(44, 44, 0)));
    // The blocks are drawn with a fixed seed: the same figure every time.
    const GreyImage image = RandomImage(300, 200, kSeed);
    EXPECT_EQ(LocalShannonEntropy(image)->dMean, LocalShannonEntropy(image)->dMean);
}

TEST(CipherMetrics, TooSmallForAnyPair)
{
    const GreyImage single = ConstantImage(1, 1, 5);
    for (const Adjacency direction : kAdjacencies)
        EXPECT_FALSE(AdjacentCorrelation(single, direction)) << AdjacencyName(direction);
    const GreyImage empty;
    EXPECT_FALSE(FlatHistogramChiSquare(CountLevels(empty.levels)));
    EXPECT_EQ(ShannonEntropy(CountLevels(empty.levels)), 0.0);
}

namespace
{
// The textbook form: the means first, then the centred sums, one pair at a
// time, in long double.
std::optional<double> TwoPassCorrelation(const GreyImage& image, Adjacency direction)
{
    long double n = 0, sumA = 0, sumB = 0;
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b)
                        {
                            n += 1;
                            sumA += a;
                            sumB += b;
                        });
    if (n == 0)
        return std::nullopt;
    const long double meanA = sumA / n, meanB = sumB / n;
    long double cov = 0, varA = 0, varB = 0;
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b)
                        {
                            cov += (a - meanA) * (b - meanB);
                            varA += (a - meanA) * (a - meanA);
                            varB += (b - meanB) * (b - meanB);
                        });
    if (varA == 0 || varB == 0)
        return std::nullopt;
    return static_cast<double>(cov / std::sqrt(varA * varB));
}
} // namespace

// The integer sums of one pass over the rows must give every direction's
// pairs, edges included, and agree with the two-pass form to rounding.
TEST(CipherMetrics, CorrelationAgreesWithTheTwoPassForm)
{
    struct Case
    {
        const char* pszName;
        GreyImage image;
    };
    const Case cases[] = {
        {"random 61 x 37", RandomImage(61, 37, kSeed)},
        {"one row", RandomImage(97, 1, kSeed + 1)},
        {"one column", RandomImage(1, 89, kSeed + 2)},
        {"two by two", MakeImage(2, 2, [](int x, int y) { return 3 * x + 5 * y * y + x * y; })},
        {"gradient with a disc", MakeImage(300, 200,
                                           [](int x, int y)
                                           {
                                               const int dx = x - 150, dy = y - 100;
                                               return dx * dx + dy * dy < 3600 ? 250 - y / 4
                                                                               : (x + y) / 2;
                                           })},
        {"nearly constant",
         MakeImage(257, 129, [](int x, int y) { return x == 200 && y == 77 ? 201 : 200; })},
        {"one odd column", MakeImage(64, 64, [](int x, int y) { return x == 0 ? y : 128; })},
    };
    for (const Case& c : cases)
    {
        const ImageFigures figures = MeasureImage(c.image);
        for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        {
            const auto expected = TwoPassCorrelation(c.image, kAdjacencies[d]);
            const auto measured = figures.correlation[d];
            SCOPED_TRACE(testing::Message() << c.pszName << ' ' << AdjacencyName(kAdjacencies[d]));
            ASSERT_EQ(measured.has_value(), expected.has_value());
            if (expected)
            {
                EXPECT_NEAR(*measured, *expected, 1e-14);
            }
            EXPECT_EQ(AdjacentCorrelation(c.image, kAdjacencies[d]), measured);
        }
    }
}

// An 8-bit image is measured where it stands, bottom row first and its rows
// padded, exactly as its levels copied out.
TEST(CipherMetrics, ImageMeasuredInPlaceAsItsLevels)
{
    const GreyImage levels = RandomImage(61, 50, kSeed);
    CDib dib;
    ASSERT_TRUE(DibFromGreyImage(levels, dib));
    GreyRows rows;
    std::string strWhy;
    ASSERT_TRUE(GreyRowsOfDib(dib, rows, strWhy)) << strWhy;
    const ImageFigures inPlace = MeasureImage(rows);
    const ImageFigures copied = MeasureImage(levels);
    EXPECT_EQ(inPlace.histogram, copied.histogram);
    EXPECT_EQ(inPlace.dEntropy, copied.dEntropy);
    ASSERT_TRUE(inPlace.localEntropy && copied.localEntropy);
    EXPECT_EQ(inPlace.localEntropy->dMean, copied.localEntropy->dMean);
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        EXPECT_EQ(inPlace.correlation[d], copied.correlation[d]) << d;
}
