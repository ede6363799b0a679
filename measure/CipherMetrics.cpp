// SPDX-License-Identifier: MIT
#include "measure/CipherMetrics.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// Counts levels into four histograms in turn, so that a run of one level
// does not make each count wait for the one before.
struct LevelCounter
{
    LevelHistogram parts[4]{};

    void Add(std::span<const BYTE> levels)
    {
        std::size_t i = 0;
        for (; i + 4 <= levels.size(); i += 4)
        {
            ++parts[0][levels[i]];
            ++parts[1][levels[i + 1]];
            ++parts[2][levels[i + 2]];
            ++parts[3][levels[i + 3]];
        }
        for (; i < levels.size(); ++i)
            ++parts[0][levels[i]];
    }

    LevelHistogram Total() const
    {
        LevelHistogram histogram{};
        for (std::size_t level = 0; level < histogram.size(); ++level)
            histogram[level] =
                parts[0][level] + parts[1][level] + parts[2][level] + parts[3][level];
        return histogram;
    }
};
} // namespace

LevelHistogram CountLevels(std::span<const BYTE> levels)
{
    LevelCounter counter;
    counter.Add(levels);
    return counter.Total();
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
    return LocalShannonEntropy(RowsOf(image), nBlocks, nSide);
}

std::optional<LocalEntropyResult> LocalShannonEntropy(const GreyRows& image, int nBlocks, int nSide)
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
            for (const BYTE level : image.Row(y).subspan(static_cast<std::size_t>(x0),
                                                         static_cast<std::size_t>(nSide)))
                ++histogram[level];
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

namespace
{
__extension__ using Wide = __int128;

// The sums over one direction's adjacent pairs (a, b), in integers: exact for
// any image memory can hold (a level is below 2^8, a product below 2^16).
struct PairSums
{
    std::uint64_t nPairs = 0;
    std::uint64_t nSumA = 0, nSumB = 0, nSumAA = 0, nSumBB = 0, nSumAB = 0;

    void AddFirst(std::uint64_t nSum, std::uint64_t nSquares)
    {
        nSumA += nSum;
        nSumAA += nSquares;
    }
    void AddSecond(std::uint64_t nSum, std::uint64_t nSquares)
    {
        nSumB += nSum;
        nSumBB += nSquares;
    }

    // n^2 cov / sqrt(n^2 var a * n^2 var b): the integers are exact, and only
    // the last steps round.
    std::optional<double> Correlation() const
    {
        const Wide n = nPairs;
        const Wide cov = n * Wide(nSumAB) - Wide(nSumA) * Wide(nSumB);
        const Wide varA = n * Wide(nSumAA) - Wide(nSumA) * Wide(nSumA);
        const Wide varB = n * Wide(nSumBB) - Wide(nSumB) * Wide(nSumB);
        if (nPairs == 0 || varA == 0 || varB == 0)
            return std::nullopt;
        return static_cast<double>(cov) /
               std::sqrt(static_cast<double>(varA) * static_cast<double>(varB));
    }
};

// The sums of one row r and its products with its right neighbours, and with
// the row below, s, when there is one.
struct RowSums
{
    std::uint64_t nSum = 0, nSquares = 0, nRight = 0, nBelow = 0, nBelowRight = 0;
};

RowSums SumRow(std::span<const BYTE> r, const BYTE* s)
{
    // 32-bit sums over pieces short enough that they cannot overflow
    // (65536 x 255^2 < 2^32), so that the loops run in vectors.
    constexpr std::size_t kPiece = 65536;
    const std::size_t w = r.size();
    RowSums sums;
    for (std::size_t x0 = 0; x0 < w; x0 += kPiece)
    {
        const std::size_t x1 = std::min(w, x0 + kPiece);
        const std::size_t xPairsEnd = std::min(x1, w - 1); // pairs with a right neighbour
        std::uint32_t nSum = 0, nSquares = 0, nRight = 0, nBelow = 0, nBelowRight = 0;
        for (std::size_t x = x0; x < x1; ++x)
        {
            nSum += r[x];
            nSquares += static_cast<std::uint32_t>(r[x] * r[x]);
        }
        for (std::size_t x = x0; x < xPairsEnd; ++x)
            nRight += static_cast<std::uint32_t>(r[x] * r[x + 1]);
        if (s != nullptr)
        {
            for (std::size_t x = x0; x < x1; ++x)
                nBelow += static_cast<std::uint32_t>(r[x] * s[x]);
            for (std::size_t x = x0; x < xPairsEnd; ++x)
                nBelowRight += static_cast<std::uint32_t>(r[x] * s[x + 1]);
        }
        sums.nSum += nSum;
        sums.nSquares += nSquares;
        sums.nRight += nRight;
        sums.nBelow += nBelow;
        sums.nBelowRight += nBelowRight;
    }
    return sums;
}

// The pair sums of the three directions, in the order of kAdjacencies, and
// the histogram, in one pass over the rows. A row's levels are the first of
// its pairs with the row below and the second of those with the row above;
// the last column has no right neighbour and the first no left one.
void MeasureRows(const GreyRows& rows, PairSums (&pairs)[3], LevelCounter& levels)
{
    PairSums& right = pairs[0];
    PairSums& below = pairs[1];
    PairSums& belowRight = pairs[2];
    if (rows.nWidth <= 0)
        return;
    const auto w = static_cast<std::uint64_t>(rows.nWidth);
    for (int y = 0; y < rows.nHeight; ++y)
    {
        const std::span<const BYTE> r = rows.Row(y);
        levels.Add(r);
        const bool bLast = y + 1 == rows.nHeight;
        const RowSums sums = SumRow(r, bLast ? nullptr : rows.Row(y + 1).data());
        const std::uint64_t nFirst = r.front(), nLast = r.back();
        const std::uint64_t nSumNoLast = sums.nSum - nLast,
                            nSquaresNoLast = sums.nSquares - nLast * nLast;
        const std::uint64_t nSumNoFirst = sums.nSum - nFirst,
                            nSquaresNoFirst = sums.nSquares - nFirst * nFirst;
        right.nPairs += w - 1;
        right.AddFirst(nSumNoLast, nSquaresNoLast);
        right.AddSecond(nSumNoFirst, nSquaresNoFirst);
        right.nSumAB += sums.nRight;
        if (!bLast)
        {
            below.nPairs += w;
            below.AddFirst(sums.nSum, sums.nSquares);
            below.nSumAB += sums.nBelow;
            belowRight.nPairs += w - 1;
            belowRight.AddFirst(nSumNoLast, nSquaresNoLast);
            belowRight.nSumAB += sums.nBelowRight;
        }
        if (y > 0)
        {
            below.AddSecond(sums.nSum, sums.nSquares);
            belowRight.AddSecond(nSumNoFirst, nSquaresNoFirst);
        }
    }
}
} // namespace

std::optional<double> AdjacentCorrelation(const GreyImage& image, Adjacency direction)
{
    PairSums pairs[3];
    LevelCounter levels;
    MeasureRows(RowsOf(image), pairs, levels);
    const auto d = static_cast<std::size_t>(
        std::find(std::begin(kAdjacencies), std::end(kAdjacencies), direction) -
        std::begin(kAdjacencies));
    return pairs[d].Correlation();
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

ImageFigures MeasureImage(const GreyRows& rows)
{
    ImageFigures figures;
    PairSums pairs[3];
    LevelCounter levels;
    MeasureRows(rows, pairs, levels);
    figures.histogram = levels.Total();
    figures.dEntropy = ShannonEntropy(figures.histogram);
    figures.chiSquare = FlatHistogramChiSquare(figures.histogram);
    figures.localEntropy = LocalShannonEntropy(rows);
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        figures.correlation[d] = pairs[d].Correlation();
    return figures;
}

ImageFigures MeasureImage(const GreyImage& image)
{
    return MeasureImage(RowsOf(image));
}
