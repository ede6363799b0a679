// SPDX-License-Identifier: MIT
// Decoding the run-length compressed pixel data of BMP files (RLE8, RLE4)
// into the uncompressed layout: rows bottom row first, padded.
#pragma once

#include <span>

#include "platform/core/Types.h"

enum class RleOutcome
{
    Decoded,     // up to the end-of-bitmap mark, or the data ended after the last row
    LeavesImage, // a run, a move or an end of line would go outside the image
    EndsEarly,   // the data ends inside a run, or before the last row
};

// Decodes `input` (the data from bfOffBits on) of an image of nWidth x nHeight
// pixels at nBitCount 8 (RLE8) or 4 (RLE4) into `bits`, its pixel array of
// nRowBytes-long rows, which must be zero: pixels the data never sets stay
// index 0. A run may reach into the padding of its row, whose pixels it does
// not set (the padding stays zero); no further. Every count is checked against
// the input left and the image before anything is written; nothing outside the
// two spans is touched.
RleOutcome DecodeRle(std::span<const BYTE> input, int nBitCount, LONG nWidth, LONG nHeight,
                     LONG nRowBytes, std::span<BYTE> bits);

// The outcome in a few words, for a host that names the reason.
const char* RleOutcomeText(RleOutcome outcome);
