// SPDX-License-Identifier: MIT
// BMP files built in memory: a well-formed file from a few parameters, with
// a grey or a marked palette and pixel bytes from a function; single fields
// are then changed with Put16/Put32 to make malformed ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/BitmapTypes.h"
#include "platform/core/Types.h"

using Bytes = std::vector<unsigned char>;

// The info header of an uncompressed image in memory (what drawing is given).
inline BITMAPINFOHEADER InfoHeader(LONG nWidth, LONG nHeight, WORD nBitCount)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = nBitCount;
    header.biCompression = BI_RGB;
    return header;
}

// Offsets of the header fields in a file.
namespace bmp
{
constexpr std::size_t bfType = 0, bfSize = 2, bfReserved1 = 6, bfReserved2 = 8, bfOffBits = 10;
constexpr std::size_t biSize = 14, biWidth = 18, biHeight = 22, biPlanes = 26, biBitCount = 28,
                      biCompression = 30, biSizeImage = 34, biClrUsed = 46;
} // namespace bmp

void Put16(Bytes& bytes, std::size_t nOffset, std::uint16_t nValue);
void Put32(Bytes& bytes, std::size_t nOffset, std::uint32_t nValue);
std::uint32_t Get32(const Bytes& bytes, std::size_t nOffset);

struct BmpShape
{
    std::int32_t nWidth = 5;
    std::int32_t nHeight = 3;
    std::uint16_t nBitCount = 8;
    std::uint32_t nClrUsed = 0;
    std::uint32_t nHeaderSize = 40;
    std::uint32_t nGap = 0;      // bytes between the palette and the pixels
    std::uint32_t nTrailing = 0; // bytes after the pixel array
};

enum class BmpPalette
{
    Grey,   // entry k of n: level k x 255 / (n - 1)
    Marked, // entry k: (k, k ^ 0x55, 255 - k), so that a misplaced entry shows
};

// The pixel array's byte at offset i, in storage order.
using BmpByteAt = std::function<BYTE(std::size_t)>;

// Palette entries: biClrUsed, else 2^bits up to 8 bits, else none.
std::size_t PaletteEntriesOf(const BmpShape& shape);
std::size_t RowBytesOf(const BmpShape& shape);

// The file's bytes before its pixel array: headers (extra header bytes
// 0xA5), palette and gap (bytes 0xEE). bfSize counts the whole file.
Bytes BmpHeaders(const BmpShape& shape, BmpPalette palette);

// A well-formed file; trailing bytes 0xCC.
Bytes MakeBmp(const BmpShape& shape, BmpPalette palette, const BmpByteAt& byteAt);
// The same with a marked palette and pixel byte i = i x 7 + 3.
Bytes MakeBmp(const BmpShape& shape);
// A file with a grey palette (none above 8 bits) and the given pixel bytes.
Bytes MakeBmp(LONG nWidth, LONG nHeight, WORD nBitCount, const BmpByteAt& byteAt);

// A run-length file (RLE8 at 8 bits, RLE4 at 4) of the given size with a
// palette of nColors entries and `stream` as its pixel data.
Bytes MakeRleBmp(std::int32_t nWidth, std::int32_t nHeight, std::uint16_t nBitCount,
                 const Bytes& stream, std::uint32_t nColors = 16,
                 BmpPalette palette = BmpPalette::Marked);

// Pixel bytes drawn from a fixed seed, so every run sees the same image.
BmpByteAt NoiseBytes(unsigned nSeed);
