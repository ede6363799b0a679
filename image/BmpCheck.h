// SPDX-License-Identifier: MIT
// The one place that decides whether the headers of a BMP file describe an
// image the program can hold. Everything loading does afterwards trusts only
// what this check found.
#pragma once

#include <cstdint>
#include <string>

#include "image/DibGeometry.h"
#include "platform/core/BitmapTypes.h"

enum class BmpVerdict
{
    Accepted,
    Malformed,   // not a BMP file, or one whose parts do not fit in it
    Unsupported, // a BMP file of a kind the program does not read
};

// How the file stores its pixel rows.
enum class BmpRows
{
    BottomUp, // as the image holds them: the file is the image, byte for byte
    TopDown,  // uncompressed, top row first (a negative height)
    Rle8,     // run-length compressed, 8 bits a pixel, bottom row first
    Rle4,     // run-length compressed, 4 bits a pixel, bottom row first
};

// Where the parts of an accepted file lie; every part lies inside the file.
struct CBmpLayout
{
    CDibGeometry geometry;     // of the image once loaded: the height positive
    DWORD dwFileSize = 0;      // the file's length
    DWORD dwPaletteOffset = 0; // 14 + the information header's size
    DWORD dwBitsOffset = 0;    // bfOffBits
    BmpRows rows = BmpRows::BottomUp;
    // The bytes loading reads from the start of the file: the whole file for
    // uncompressed rows; for run-length rows up to the end of the data
    // that may be needed.
    DWORD dwReadBytes = 0;

    bool operator==(const CBmpLayout&) const = default;
};

// The most bytes kept beside the headers, palette and pixels (gaps and
// trailing bytes, which a loaded file saves back), beyond the pixel array's
// own size: a small file of a huge logical size is refused, not read.
inline constexpr std::uint64_t kBmpExtraBytesAllowance = std::uint64_t{64} << 20;
// The largest pixel array a compressed file may decode to: a few bytes must
// not make the program allocate gigabytes.
inline constexpr std::uint64_t kMaxDecodedImageBytes = std::uint64_t{1} << 30;
// The pixel array a run-length file's data may decode to: this much whatever
// the data, and this much more for each of their bytes (a run codes at most
// 255 pixels in two bytes: 128 bytes of 8-bit pixels a byte, or 64 of 4-bit).
inline constexpr std::uint64_t kRleFreePixelBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kRlePixelBytesPerByte = 256;

// Checks the two headers of a file of `nFileLength` bytes, in this order:
// - the signature "BM", and at least the 54 header bytes (Malformed);
// - the information header: 40 bytes or one of the longer Windows and OS/2
//   kinds (52, 56, 64, 108, 124). A size of 0 to 39 is read as the 40-byte
//   layout, except a true OS/2 1.x header (12 bytes, 16-bit fields, told by
//   its plane count 1 and a bit count it allows), which is Unsupported. Other
//   sizes are Malformed;
// - a bit count of 1, 2, 4, 8 or 24, and no compression or the run-length
//   kind of that bit count (RLE8 at 8 bits, RLE4 at 4) (Unsupported);
// - a width above 0, a height other than 0, sizes that fit in 32 bits, a
//   palette and pixel array inside the file, the pixels after the headers, no
//   more than the pixel array's size plus 64 MiB of other bytes, and for
//   run-length files rows bottom row first and a decoded pixel array of at
//   most 1 GiB, and at most kRleFreePixelBytes and kRlePixelBytesPerByte for
//   each byte of their data (Malformed).
// A file longer than 4 GiB - 1 bytes is Malformed: its size has no place in
// the headers. When the file is refused, strReason says why in a few words
// ("compressed with BI_BITFIELDS, which is not supported").
BmpVerdict CheckBmpHeaders(const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& infoHeader,
                           std::uint64_t nFileLength, CBmpLayout& layout, std::string& strReason);
