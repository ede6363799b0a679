// SPDX-License-Identifier: MIT
// The standard measures of an image cipher on 8-bit grey images: histogram,
// its chi-square, global and local Shannon entropy, and the correlation of
// adjacent pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "measure/GreyImage.h"
#include "platform/core/Types.h"

using LevelHistogram = std::array<std::uint64_t, 256>;

LevelHistogram CountLevels(std::span<const BYTE> levels);
std::uint64_t HistogramTotal(const LevelHistogram& histogram);

// Shannon entropy in bits per pixel, -sum p log2 p; 8 for a perfectly flat
// histogram, 0 for a constant image or none.
double ShannonEntropy(const LevelHistogram& histogram);

// Chi-square of the histogram against a flat one (255 degrees of freedom);
// nothing for an empty histogram.
std::optional<double> FlatHistogramChiSquare(const LevelHistogram& histogram);

// The local Shannon entropy: the mean entropy of nBlocks square blocks of
// nSide x nSide pixels. The blocks' top-left corners are drawn with a fixed
// seed, so a figure can be reproduced; blocks may overlap, so that images as
// small as 256 x 256 can hold 30 blocks of 44 x 44.
struct LocalEntropyResult
{
    double dMean = 0.0;
    double dLowest = 0.0;
    double dHighest = 0.0;
};
constexpr int kLocalEntropyBlocks = 30;
constexpr int kLocalEntropySide = 44; // 1936 pixels a block
// Nothing for an image smaller than one block.
std::optional<LocalEntropyResult> LocalShannonEntropy(const GreyRows& rows,
                                                      int nBlocks = kLocalEntropyBlocks,
                                                      int nSide = kLocalEntropySide);
std::optional<LocalEntropyResult> LocalShannonEntropy(const GreyImage& image,
                                                      int nBlocks = kLocalEntropyBlocks,
                                                      int nSide = kLocalEntropySide);
// The expected entropy of nPixels independent, uniformly distributed bytes:
// what a random-like image scores in one block (7.9025 for 1936 pixels).
double ExpectedBlockEntropy(int nPixels);

enum class Adjacency
{
    Horizontal, // (x, y) and (x + 1, y)
    Vertical,   // (x, y) and (x, y + 1)
    Diagonal,   // (x, y) and (x + 1, y + 1), y counted from the top
};

// Calls f(first, second) for every adjacent pair of the image in that direction.
template <typename F> void ForEachAdjacentPair(const GreyImage& image, Adjacency direction, F f)
{
    const int dx = direction == Adjacency::Vertical ? 0 : 1;
    const int dy = direction == Adjacency::Horizontal ? 0 : 1;
    for (int y = 0; y + dy < image.nHeight; ++y)
        for (int x = 0; x + dx < image.nWidth; ++x)
            f(image.At(x, y), image.At(x + dx, y + dy));
}

// Pearson's correlation coefficient over every adjacent pair (not a sample).
// Nothing when there is no pair or one side of the pairs is constant. The
// sums are taken in integers, so the coefficient is the exact one rounded
// once to double, whatever the image.
std::optional<double> AdjacentCorrelation(const GreyImage& image, Adjacency direction);

constexpr Adjacency kAdjacencies[] = {Adjacency::Horizontal, Adjacency::Vertical,
                                      Adjacency::Diagonal};
const char* AdjacencyName(Adjacency direction); // "horizontal", "vertical", "diagonal"

// Every figure of one image.
struct ImageFigures
{
    LevelHistogram histogram{};
    double dEntropy = 0.0;
    std::optional<double> chiSquare;
    std::optional<LocalEntropyResult> localEntropy;
    std::optional<double> correlation[3]; // in the order of kAdjacencies
};
// One pass over the rows gives the histogram and the three correlations.
ImageFigures MeasureImage(const GreyRows& rows);
ImageFigures MeasureImage(const GreyImage& image);
