// SPDX-License-Identifier: MIT
// BMP files built in memory for the image tests: a well-formed file from a
// few parameters, then single fields changed with Put16/Put32 to make the
// malformed ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/BitmapTypes.h"

using Bytes = std::vector<unsigned char>;

// Offsets of the header fields in a file.
namespace bmp
{
constexpr std::size_t bfType = 0, bfSize = 2, bfReserved1 = 6, bfReserved2 = 8, bfOffBits = 10;
constexpr std::size_t biSize = 14, biWidth = 18, biHeight = 22, biPlanes = 26, biBitCount = 28,
                      biCompression = 30, biSizeImage = 34, biClrUsed = 46;
} // namespace bmp

inline void Put16(Bytes& bytes, std::size_t nOffset, std::uint16_t nValue)
{
    bytes.at(nOffset) = static_cast<unsigned char>(nValue);
    bytes.at(nOffset + 1) = static_cast<unsigned char>(nValue >> 8);
}

inline void Put32(Bytes& bytes, std::size_t nOffset, std::uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(nOffset + static_cast<std::size_t>(i)) =
            static_cast<unsigned char>(nValue >> (8 * i));
}

inline std::uint32_t Get32(const Bytes& bytes, std::size_t nOffset)
{
    std::uint32_t nValue = 0;
    for (int i = 3; i >= 0; --i)
        nValue = (nValue << 8) | bytes.at(nOffset + static_cast<std::size_t>(i));
    return nValue;
}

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

inline std::size_t PaletteEntriesOf(const BmpShape& shape)
{
    if (shape.nClrUsed != 0)
        return shape.nClrUsed;
    switch (shape.nBitCount)
    {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

inline std::size_t RowBytesOf(const BmpShape& shape)
{
    return static_cast<std::size_t>(DibRowBytes(shape.nWidth, shape.nBitCount));
}

// A well-formed file: palette entry k = (k, k ^ 0x55, 255 - k, 0), pixel byte
// i = i x 7 + 3, gap bytes 0xEE, trailing bytes 0xCC, extra header bytes 0xA5.
inline Bytes MakeBmp(const BmpShape& shape)
{
    const std::size_t nColors = PaletteEntriesOf(shape);
    const std::size_t nPalette = 14 + shape.nHeaderSize;
    const std::size_t nOffBits = nPalette + 4 * nColors + shape.nGap;
    const std::size_t nImage = RowBytesOf(shape) * static_cast<std::size_t>(shape.nHeight);
    Bytes bytes(nOffBits + nImage + shape.nTrailing, 0);

    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, bmp::bfSize, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, bmp::bfOffBits, static_cast<std::uint32_t>(nOffBits));
    Put32(bytes, bmp::biSize, shape.nHeaderSize);
    for (std::size_t i = 14 + 40; i < nPalette; ++i)
        bytes[i] = 0xA5;
    Put32(bytes, bmp::biWidth, static_cast<std::uint32_t>(shape.nWidth));
    Put32(bytes, bmp::biHeight, static_cast<std::uint32_t>(shape.nHeight));
    Put16(bytes, bmp::biPlanes, 1);
    Put16(bytes, bmp::biBitCount, shape.nBitCount);
    Put32(bytes, bmp::biClrUsed, shape.nClrUsed);
    for (std::size_t k = 0; k < nColors; ++k)
    {
        bytes[nPalette + 4 * k] = static_cast<unsigned char>(k);
        bytes[nPalette + 4 * k + 1] = static_cast<unsigned char>(k ^ 0x55);
        bytes[nPalette + 4 * k + 2] = static_cast<unsigned char>(255 - k);
    }
    for (std::size_t i = nPalette + 4 * nColors; i < nOffBits; ++i)
        bytes[i] = 0xEE;
    for (std::size_t i = 0; i < nImage; ++i)
        bytes[nOffBits + i] = static_cast<unsigned char>(i * 7 + 3);
    for (std::size_t i = nOffBits + nImage; i < bytes.size(); ++i)
        bytes[i] = 0xCC;
    return bytes;
}

// A run-length file (RLE8 at 8 bits, RLE4 at 4) of the given size with a
// palette of `nColors` entries and `stream` as its pixel data.
inline Bytes MakeRleBmp(std::int32_t nWidth, std::int32_t nHeight, std::uint16_t nBitCount,
                        const Bytes& stream, std::uint32_t nColors = 16)
{
    BmpShape shape;
    shape.nWidth = 1;
    shape.nHeight = 1;
    shape.nBitCount = nBitCount;
    shape.nClrUsed = nColors;
    Bytes bytes = MakeBmp(shape);
    const std::size_t nOffBits = Get32(bytes, bmp::bfOffBits);
    bytes.resize(nOffBits);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    Put32(bytes, bmp::bfSize, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, bmp::biWidth, static_cast<std::uint32_t>(nWidth));
    Put32(bytes, bmp::biHeight, static_cast<std::uint32_t>(nHeight));
    Put32(bytes, bmp::biCompression, nBitCount == 8 ? 1 : 2);
    Put32(bytes, bmp::biSizeImage, static_cast<std::uint32_t>(stream.size()));
    return bytes;
}
