// SPDX-License-Identifier: MIT
// PNG files built in memory for the image tests, written by libpng itself in
// any colour type, bit depth and interlacing, with `Sample` giving every
// channel's value; and a way to change the header of one with its CRC.
#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

using PngBytes = std::vector<unsigned char>;

struct PngShape
{
    std::uint32_t nWidth = 13;
    std::uint32_t nHeight = 7;
    int nColourType = PNG_COLOR_TYPE_GRAY;
    int nBitDepth = 8;
    bool bInterlaced = false;
    int nPaletteEntries = 0; // for PNG_COLOR_TYPE_PALETTE; entry k = (k, 255 - k, k ^ 0x5A)
};

// The value of channel c of pixel (x, y), top row first, within the bit depth.
inline unsigned PngSample(const PngShape& shape, std::uint32_t x, std::uint32_t y, int c)
{
    const unsigned nMax = (1u << shape.nBitDepth) - 1;
    unsigned v = (x * 37 + y * 101 + static_cast<unsigned>(c) * 59 + x * y * 7) * 2654435761u;
    v = (v >> 7) & nMax;
    if (shape.nColourType == PNG_COLOR_TYPE_PALETTE)
        v %= static_cast<unsigned>(shape.nPaletteEntries);
    return v;
}

inline int PngChannels(int nColourType)
{
    switch (nColourType)
    {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

namespace pngbytes
{
inline void Append(png_structp png, png_bytep lpData, png_size_t nCount)
{
    auto* pOut = static_cast<PngBytes*>(png_get_io_ptr(png));
    pOut->insert(pOut->end(), lpData, lpData + nCount);
}
inline void Flush(png_structp) {}

inline bool Write(png_structp png, png_infop info, const PngShape& shape,
                  const std::vector<PngBytes>& rows)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_IHDR(png, info, shape.nWidth, shape.nHeight, shape.nBitDepth, shape.nColourType,
                 shape.bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (shape.nColourType == PNG_COLOR_TYPE_PALETTE)
    {
        png_color entries[256];
        for (int k = 0; k < shape.nPaletteEntries; ++k)
            entries[k] = png_color{static_cast<png_byte>(k), static_cast<png_byte>(255 - k),
                                   static_cast<png_byte>(k ^ 0x5A)};
        png_set_PLTE(png, info, entries, shape.nPaletteEntries);
    }
    png_write_info(png, info);
    const int nPasses = png_set_interlace_handling(png);
    for (int nPass = 0; nPass < nPasses; ++nPass)
        for (const PngBytes& row : rows)
            png_write_row(png, row.data());
    png_write_end(png, nullptr);
    return true;
}
} // namespace pngbytes

inline PngBytes MakePng(const PngShape& shape)
{
    const int nChannels = PngChannels(shape.nColourType);
    const std::size_t nRowBytes =
        (std::size_t{shape.nWidth} * nChannels * static_cast<std::size_t>(shape.nBitDepth) + 7) / 8;
    std::vector<PngBytes> rows(shape.nHeight, PngBytes(nRowBytes, 0));
    for (std::uint32_t y = 0; y < shape.nHeight; ++y)
        for (std::uint32_t x = 0; x < shape.nWidth; ++x)
            for (int c = 0; c < nChannels; ++c)
            {
                const unsigned v = PngSample(shape, x, y, c);
                const std::size_t nSample =
                    std::size_t{x} * nChannels + static_cast<std::size_t>(c);
                if (shape.nBitDepth == 16)
                {
                    rows[y][2 * nSample] = static_cast<unsigned char>(v >> 8);
                    rows[y][2 * nSample + 1] = static_cast<unsigned char>(v);
                }
                else
                {
                    const std::size_t nBit = nSample * static_cast<std::size_t>(shape.nBitDepth);
                    rows[y][nBit / 8] |= static_cast<unsigned char>(
                        v << (8 - shape.nBitDepth - static_cast<int>(nBit % 8)));
                }
            }
    PngBytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngbytes::Append, pngbytes::Flush);
    if (!pngbytes::Write(png, info, shape, rows))
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// Sets a 32-bit big-endian field of the header chunk (offset 16 is the
// width, 20 the height) or one byte of it, and mends the chunk's CRC.
inline void SetIhdrField(PngBytes& bytes, std::size_t nOffset, std::uint32_t nValue, int nBytes = 4)
{
    for (int i = 0; i < nBytes; ++i)
        bytes.at(nOffset + static_cast<std::size_t>(i)) =
            static_cast<unsigned char>(nValue >> (8 * (nBytes - 1 - i)));
    const uLong nCrc = crc32(0, bytes.data() + 12, 17); // "IHDR" and its 13 bytes
    for (int i = 0; i < 4; ++i)
        bytes.at(29 + static_cast<std::size_t>(i)) =
            static_cast<unsigned char>(nCrc >> (24 - 8 * i));
}
