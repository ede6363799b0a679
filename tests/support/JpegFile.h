// SPDX-License-Identifier: MIT
// JPEG files made in memory through libjpeg, for the tests and the fuzz
// seeds: grey, colour or CMYK, baseline or progressive, with as many scans
// or markers as a case needs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Types.h"

struct JpegShape
{
    int nWidth = 13;
    int nHeight = 10;
    int nComponents = 3; // 1 grey, 3 colour, 4 CMYK
    int nQuality = 100;
    bool bProgressive = false; // libjpeg's own progression (6 scans grey, 10 colour)
    // More than 0: a progressive file of this many scans (successive
    // approximation over single coefficients): at least 74 grey, 200 colour;
    // at most 704 grey, 2090 colour.
    int nScans = 0;
    // Markers after the header, alternately comments and APP1 to APP15, each
    // with nMarkerBytes of data (at most 65533).
    int nMarkers = 0;
    unsigned nMarkerBytes = 0;
    // Huffman tables made for the picture rather than the standard ones.
    bool bOptimized = false;
    // Sequential, in one scan of each component rather than one of all.
    bool bScanPerComponent = false;
    // More than 0: a restart marker after every this many rows of MCUs.
    int nRestartRows = 0;
};

// Sample c (0 red or grey, 1 green, 2 blue; CMYK: 0 to 3) of pixel (x, y),
// y = 0 the top row.
using JpegSampleAt = std::function<BYTE(int x, int y, int c)>;

// Writes the picture; colour without chroma subsampling.
std::vector<unsigned char> MakeJpeg(const JpegShape& shape, const JpegSampleAt& sampleAt);

// The shapes of damage a JPEG file comes in, made from a whole file: each
// scan's entropy-coded data located and cut, emptied or garbled.
using JpegBytes = std::vector<unsigned char>;

// The files's bytes with the frame header's height and width replaced.
JpegBytes JpegWithSize(JpegBytes bytes, std::uint16_t nWidth, std::uint16_t nHeight);
// The file up to its first scan's data, then the end-of-image marker: a
// header that declares a picture no data follow.
JpegBytes JpegWithoutScanData(const JpegBytes& bytes);
// Every scan kept with its header but none of its data.
JpegBytes JpegWithEmptyScans(const JpegBytes& bytes);
// The first scan's data cut to nKeep / nOf of them, then the end-of-image
// marker.
JpegBytes JpegWithCutScan(const JpegBytes& bytes, std::size_t nKeep, std::size_t nOf);
// nBytes of the first scan's data from its first restart marker on replaced
// by pseudo-random bytes of the seed (never 0xFF, so that markers stay).
JpegBytes JpegWithGarbledRestartInterval(const JpegBytes& bytes, std::size_t nBytes,
                                         unsigned nSeed);
// The first two restart markers of the first scan swapped: out of order.
JpegBytes JpegWithSwappedRestarts(const JpegBytes& bytes);
// nBytes of zeros inserted before the first restart marker (nRestart 0) or
// before the end-of-image marker (nRestart -1).
JpegBytes JpegWithBytesBeforeMarker(const JpegBytes& bytes, int nRestart, std::size_t nBytes);

// Quadrants of four flat colours (8 x 8 blocks), which survive compression at
// quality 100 within a few levels: red top left, green top right, blue bottom
// left, grey 200 bottom right (grey: 40, 90, 160, 230).
BYTE QuadrantSample(int x, int y, int c, int nComponents);
