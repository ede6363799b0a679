// SPDX-License-Identifier: MIT
#include "measure/CipherMetrics.h"

#include <algorithm>
#include <cmath>
#include <random>

LevelHistogram CountLevels(std::span<const BYTE> levels)
{
    LevelHistogram histogram{};
    for (const BYTE level : levels)
        ++histogram[level];
    return histogram;
}

std::uint64_t HistogramTotal(const LevelHistogram& histogram)
{
    std::uint64_t nTotal = 0;
    for (const std::uint64_t nCount : histogram)
        nTotal += nCount;
    return nTotal;
}

double ShannonEntropy(const LevelHistogram& histogram)
{
    const double dTotal = static_cast<double>(HistogramTotal(histogram));
    double dEntropy = 0.0;
    for (const std::uint64_t nCount : histogram)
        if (nCount != 0)
        {
            const double p = static_cast<double>(nCount) / dTotal;
            dEntropy -= p * std::log2(p);
        }
    return dEntropy;
}

std::optional<double> FlatHistogramChiSquare(const LevelHistogram& histogram)
{
    const std::uint64_t nTotal = HistogramTotal(histogram);
    if (nTotal == 0)
        return std::nullopt;
    const double dExpected = static_cast<double>(nTotal) / 256.0;
    double dChi = 0.0;
    for (const std::uint64_t nCount : histogram)
    {
        const double d = static_cast<double>(nCount) - dExpected;
        dChi += d * d / dExpected;
    }
    return dChi;
}

std::optional<LocalEntropyResult> LocalShannonEntropy(const GreyImage& image, int nBlocks,
                                                      int nSide)
{
    if (nBlocks <= 0 || nSide <= 0 || image.nWidth < nSide || image.nHeight < nSide)
        return std::nullopt;
    // mt19937's sequence is fixed by the language, so every build draws the
    // same blocks; the modulo's bias over at most 2^31 places is negligible.
    std::mt19937 random(1936);
    const auto nPlacesX = static_cast<std::uint32_t>(image.nWidth - nSide + 1);
    const auto nPlacesY = static_cast<std::uint32_t>(image.nHeight - nSide + 1);
    LocalEntropyResult result;
    result.dLowest = 8.0;
    double dSum = 0.0;
    for (int b = 0; b < nBlocks; ++b)
    {
        const int x0 = static_cast<int>(random() % nPlacesX);
        const int y0 = static_cast<int>(random() % nPlacesY);
        LevelHistogram histogram{};
        for (int y = y0; y < y0 + nSide; ++y)
            for (int x = x0; x < x0 + nSide; ++x)
                ++histogram[image.At(x, y)];
        const double dEntropy = ShannonEntropy(histogram);
        dSum += dEntropy;
        result.dLowest = std::min(result.dLowest, dEntropy);
        result.dHighest = std::max(result.dHighest, dEntropy);
    }
    result.dMean = dSum / nBlocks;
    return result;
}

double ExpectedBlockEntropy(int nPixels)
{
    if (nPixels <= 0)
        return 0.0;
    // Each of the 256 levels occurs k times with the binomial probability
    // B(n, 1/256); the entropy's expectation is 256 E[-(k/n) log2(k/n)].
    const double n = nPixels, p = 1.0 / 256.0;
    double dExpected = 0.0;
    for (int k = 1; k <= nPixels; ++k)
    {
        const double dLogChance = std::lgamma(n + 1) - std::lgamma(k + 1.0) -
                                  std::lgamma(n - k + 1) + k * std::log(p) +
                                  (n - k) * std::log1p(-p);
        const double q = k / n;
        dExpected -= std::exp(dLogChance) * q * std::log2(q);
    }
    return 256.0 * dExpected;
}

std::optional<double> AdjacentCorrelation(const GreyImage& image, Adjacency direction)
{
    // Two passes: the means first, then the centred sums, which keeps the
    // figure exact to the last digits even for a nearly constant image.
    std::uint64_t nPairs = 0;
    double dSumA = 0.0, dSumB = 0.0;
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b)
                        {
                            ++nPairs;
                            dSumA += a;
                            dSumB += b;
                        });
    if (nPairs == 0)
        return std::nullopt;
    const double dMeanA = dSumA / static_cast<double>(nPairs);
    const double dMeanB = dSumB / static_cast<double>(nPairs);
    double dCov = 0.0, dVarA = 0.0, dVarB = 0.0;
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b)
                        {
                            const double da = a - dMeanA, db = b - dMeanB;
                            dCov += da * db;
                            dVarA += da * da;
                            dVarB += db * db;
                        });
    if (dVarA == 0.0 || dVarB == 0.0)
        return std::nullopt;
    return dCov / std::sqrt(dVarA * dVarB);
}

const char* AdjacencyName(Adjacency direction)
{
    switch (direction)
    {
    case Adjacency::Horizontal:
        return "horizontal";
    case Adjacency::Vertical:
        return "vertical";
    default:
        return "diagonal";
    }
}

ImageFigures MeasureImage(const GreyImage& image)
{
    ImageFigures figures;
    figures.histogram = CountLevels(image.levels);
    figures.dEntropy = ShannonEntropy(figures.histogram);
    figures.chiSquare = FlatHistogramChiSquare(figures.histogram);
    figures.localEntropy = LocalShannonEntropy(image);
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        figures.correlation[d] = AdjacentCorrelation(image, kAdjacencies[d]);
    return figures;
}
