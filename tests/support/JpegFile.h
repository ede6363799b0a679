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
};

// Sample c (0 red or grey, 1 green, 2 blue; CMYK: 0 to 3) of pixel (x, y),
// y = 0 the top row.
using JpegSampleAt = std::function<BYTE(int x, int y, int c)>;

// Writes the picture; colour without chroma subsampling.
std::vector<unsigned char> MakeJpeg(const JpegShape& shape, const JpegSampleAt& sampleAt);

// Quadrants of four flat colours (8 x 8 blocks), which survive compression at
// quality 100 within a few levels: red top left, green top right, blue bottom
// left, grey 200 bottom right (grey: 40, 90, 160, 230).
BYTE QuadrantSample(int x, int y, int c, int nComponents);
