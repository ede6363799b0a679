// SPDX-License-Identifier: MIT
// A picture file that a decoder (PNG, JPEG) reads into the image's layout:
// its shape first, then its rows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/BitmapTypes.h"

// How a decoder's reading ended.
enum class DecodeResult
{
    Read,
    Malformed,   // the file is broken, or larger than the decoder reads
    Unsupported, // a well-formed file of a kind the program does not read
    FileError,   // the file layer itself failed
};

// Row y of the image, y = 0 the top row.
using DecodedRowAt = std::function<BYTE*(std::uint32_t)>;

struct DecodedPicture
{
    // Its bit count, width, height (positive) and palette entries (biClrUsed).
    BITMAPINFOHEADER header{};
    // The palette's entries; empty for the grey ramp.
    std::span<const RGBQUAD> palette;
    // Reads every row into rowAt(y), each nRowBytes long; the reason in strWhy.
    std::function<DecodeResult(const DecodedRowAt& rowAt, std::size_t nRowBytes,
                               std::string& strWhy)>
        readRows;
};
