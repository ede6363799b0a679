// SPDX-License-Identifier: MIT
// The one place that decides whether the headers of a BMP file describe an
// image the program can hold. Everything loading does afterwards trusts only
// what this check found.
#pragma once

#include <cstdint>

#include "image/DibGeometry.h"
#include "platform/core/BitmapTypes.h"

enum class BmpVerdict
{
    Accepted,
    Malformed,   // not a BMP file, or one whose parts do not fit in it
    Unsupported, // a BMP file of a kind the program does not read
};

// Where the parts of an accepted file lie; every part lies inside the file.
struct CBmpLayout
{
    CDibGeometry geometry;
    DWORD dwFileSize = 0;
    DWORD dwPaletteOffset = 0; // 14 + the information header's size
    DWORD dwBitsOffset = 0;    // bfOffBits

    bool operator==(const CBmpLayout&) const = default;
};

// Checks the two headers of a file of `nFileLength` bytes, in this order:
// - the signature "BM", and at least the 54 header bytes (Malformed);
// - an information header of 40 bytes or one of the longer Windows and OS/2
//   kinds (52, 56, 64, 108, 124); shorter ones are Unsupported, other sizes
//   Malformed;
// - a bit count of 1, 2, 4, 8 or 24, no compression and rows stored bottom row
//   first, i.e. a positive height (Unsupported);
// - a width above 0, a height other than 0, sizes that fit in 32 bits, and a
//   palette and pixel array inside the file, the pixels after the headers
//   (Malformed).
// A file longer than 4 GiB - 1 bytes is Malformed: its size has no place in
// the headers.
BmpVerdict CheckBmpHeaders(const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& infoHeader,
                           std::uint64_t nFileLength, CBmpLayout& layout);
