// SPDX-License-Identifier: MIT
// The BMP file structures: little-endian, unaligned, exactly as they lie in a
// file (14, 40 and 4 bytes). Only little-endian hosts are supported.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/core/Types.h"

static_assert(std::endian::native == std::endian::little, "BMP headers are read in place");

#pragma pack(push, 1)
struct BITMAPFILEHEADER
{
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};

struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
#pragma pack(pop)

static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(alignof(BITMAPFILEHEADER) == 1 && alignof(BITMAPINFOHEADER) == 1);

constexpr WORD BMP_SIGNATURE = 0x4D42; // "BM" read as a little-endian word
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

// The bit counts an image may have: 1, 2, 4, 8 and 24 (a palette of 2, 4, 16
// or 256 entries, or three bytes of blue, green and red).
constexpr bool IsDibBitCount(int nBitCount)
{
    return nBitCount == 1 || nBitCount == 2 || nBitCount == 4 || nBitCount == 8 || nBitCount == 24;
}

// Bytes per row of a pixel array: (width x bit count + 31) / 32 x 4, the row
// padded to a multiple of 4 bytes. Exact in 64 bits for every 32-bit width.
constexpr std::int64_t DibRowBytes(std::int64_t nWidth, int nBitCount)
{
    return (nWidth * nBitCount + 31) / 32 * 4;
}
