// SPDX-License-Identifier: MIT
#include "measure/DifferentialMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "measure/Distributions.h"
#include "measure/GreyImage.h"

namespace
{
constexpr double kLargest = 255.0; // the largest level, F
} // namespace

void DifferenceSums::Add(std::span<const BYTE> first, std::span<const BYTE> second)
{
    // 32-bit sums over pieces short enough that they cannot overflow
    // (65536 x 255 < 2^32), so that the loop runs in vectors.
    constexpr std::size_t kPiece = 65536;
    for (std::size_t i0 = 0; i0 < first.size(); i0 += kPiece)
    {
        const std::size_t i1 = std::min(first.size(), i0 + kPiece);
        std::uint32_t nPieceDiffering = 0, nPieceSum = 0;
        for (std::size_t i = i0; i < i1; ++i)
        {
            const int d = std::abs(int(first[i]) - int(second[i]));
            nPieceSum += static_cast<std::uint32_t>(d);
            nPieceDiffering += d != 0 ? 1u : 0u;
        }
        nDiffering += nPieceDiffering;
        nSumOfDifferences += nPieceSum;
    }
    nPositions += first.size();
}

std::optional<DifferentialMeasures> DifferenceSums::Measures() const
{
    if (nPositions == 0)
        return std::nullopt;
    const double n = static_cast<double>(nPositions);
    return DifferentialMeasures{100.0 * static_cast<double>(nDiffering) / n,
                                100.0 * static_cast<double>(nSumOfDifferences) / kLargest / n,
                                nDiffering, nPositions};
}

std::optional<DifferentialMeasures> MeasureDifference(std::span<const BYTE> first,
                                                      std::span<const BYTE> second)
{
    if (first.size() != second.size())
        return std::nullopt;
    DifferenceSums sums;
    sums.Add(first, second);
    return sums.Measures();
}

std::optional<DifferentialMeasures> MeasureImageDifference(const CDib& first, const CDib& second)
{
    GreyRows one, two;
    std::string strWhy;
    if (!GreyRowsOfDib(first, one, strWhy) || !GreyRowsOfDib(second, two, strWhy) ||
        one.nWidth != two.nWidth || one.nHeight != two.nHeight)
        return std::nullopt;
    DifferenceSums sums;
    for (int y = 0; y < one.nHeight; ++y)
        sums.Add(one.Row(y), two.Row(y));
    return sums.Measures();
}

DifferentialCriticalValues DifferentialCritical(std::uint64_t nPixels, double alpha)
{
    const double F = kLargest, n = static_cast<double>(nPixels);
    const double dNpcrMean = F / (F + 1);
    const double dNpcrSigma = std::sqrt(F / n) / (F + 1);
    const double dUaciMean = (F + 2) / (3 * F + 3);
    const double dUaciSigma =
        std::sqrt((F + 2) * (F * F + 2 * F + 3) / (18 * (F + 1) * (F + 1) * n * F));
    const double zOne = NormalQuantile(1 - alpha);
    const double zTwo = NormalQuantile(1 - alpha / 2);
    return DifferentialCriticalValues{100.0 * (dNpcrMean - zOne * dNpcrSigma),
                                      100.0 * (dUaciMean - zTwo * dUaciSigma),
                                      100.0 * (dUaciMean + zTwo * dUaciSigma)};
}

bool NpcrPasses(const DifferentialMeasures& measures, const DifferentialCriticalValues& critical)
{
    return measures.dNpcr >= critical.dNpcr;
}

bool UaciPasses(const DifferentialMeasures& measures, const DifferentialCriticalValues& critical)
{
    return measures.dUaci > critical.dUaciLow && measures.dUaci < critical.dUaciHigh;
}
