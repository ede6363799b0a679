// SPDX-License-Identifier: MIT
// NPCR and UACI: how far apart two cipher images are whose plain images
// differ in one pixel, with the critical values of Wu, Noonan and Agaian
// (2011) for 8-bit images, so that a figure can be judged pass or fail.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/Types.h"

class CDib;

struct DifferentialMeasures
{
    double dNpcr = 0.0;           // share of positions whose levels differ, in percent
    double dUaci = 0.0;           // mean |difference| / 255, in percent
    std::uint64_t nDiffering = 0; // the positions whose levels differ
    std::uint64_t nPositions = 0; // of all positions compared
};

// How many positions were compared, how many differ, and by how much in all.
struct DifferenceSums
{
    std::uint64_t nPositions = 0;
    std::uint64_t nDiffering = 0;
    std::uint64_t nSumOfDifferences = 0;

    // Adds the positions of two spans of the same length.
    void Add(std::span<const BYTE> first, std::span<const BYTE> second);
    // Nothing when no position was compared.
    std::optional<DifferentialMeasures> Measures() const;
};

// Nothing when the two images differ in size or are empty.
std::optional<DifferentialMeasures> MeasureDifference(std::span<const BYTE> first,
                                                      std::span<const BYTE> second);
// The same for two 8-bit images where they stand, the fill bytes of their rows
// left out; nothing when either is no 8-bit image or their sizes differ.
std::optional<DifferentialMeasures> MeasureImageDifference(const CDib& first, const CDib& second);

struct DifferentialCriticalValues
{
    double dNpcr = 0.0;    // an NPCR of at least this passes, in percent
    double dUaciLow = 0.0; // a UACI strictly between the two passes, in percent
    double dUaciHigh = 0.0;
};

// For images of nPixels 8-bit levels at the significance level alpha:
// NPCR* = mu - z(1 - alpha) sigma and UACI* = mu -/+ z(1 - alpha / 2) sigma,
// with the mean and variance that ideal random cipher images would have.
DifferentialCriticalValues DifferentialCritical(std::uint64_t nPixels, double alpha = 0.05);

bool NpcrPasses(const DifferentialMeasures& measures, const DifferentialCriticalValues& critical);
bool UaciPasses(const DifferentialMeasures& measures, const DifferentialCriticalValues& critical);
