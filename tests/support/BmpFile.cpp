// SPDX-License-Identifier: MIT
#include "tests/support/BmpFile.h"

#include <memory>
#include <random>

#include "platform/core/BitmapTypes.h"

void Put16(Bytes& bytes, std::size_t nOffset, std::uint16_t nValue)
{
    bytes.at(nOffset) = static_cast<unsigned char>(nValue);
    bytes.at(nOffset + 1) = static_cast<unsigned char>(nValue >> 8);
}

void Put32(Bytes& bytes, std::size_t nOffset, std::uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(nOffset + static_cast<std::size_t>(i)) =
            static_cast<unsigned char>(nValue >> (8 * i));
}

std::uint32_t Get32(const Bytes& bytes, std::size_t nOffset)
{
    std::uint32_t nValue = 0;
    for (int i = 3; i >= 0; --i)
        nValue = (nValue << 8) | bytes.at(nOffset + static_cast<std::size_t>(i));
    return nValue;
}

std::size_t PaletteEntriesOf(const BmpShape& shape)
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

std::size_t RowBytesOf(const BmpShape& shape)
{
    return static_cast<std::size_t>(DibRowBytes(shape.nWidth, shape.nBitCount));
}

Bytes BmpHeaders(const BmpShape& shape, BmpPalette palette)
{
    const std::size_t nColors = PaletteEntriesOf(shape);
    const std::size_t nPalette = 14 + shape.nHeaderSize;
    const std::size_t nOffBits = nPalette + 4 * nColors + shape.nGap;
    const std::size_t nImage = RowBytesOf(shape) * static_cast<std::size_t>(shape.nHeight);
    Bytes bytes(nOffBits, 0);

    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, bmp::bfSize, static_cast<std::uint32_t>(nOffBits + nImage + shape.nTrailing));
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
        BYTE* lpEntry = &bytes[nPalette + 4 * k];
        if (palette == BmpPalette::Marked)
        {
            lpEntry[0] = static_cast<BYTE>(k);
            lpEntry[1] = static_cast<BYTE>(k ^ 0x55);
            lpEntry[2] = static_cast<BYTE>(255 - k);
        }
        else
        {
            const auto nLevel = static_cast<BYTE>(k * 255 / (nColors > 1 ? nColors - 1 : 1));
            lpEntry[0] = lpEntry[1] = lpEntry[2] = nLevel;
        }
    }
    for (std::size_t i = nPalette + 4 * nColors; i < nOffBits; ++i)
        bytes[i] = 0xEE;
    return bytes;
}

Bytes MakeBmp(const BmpShape& shape, BmpPalette palette, const BmpByteAt& byteAt)
{
    Bytes bytes = BmpHeaders(shape, palette);
    const std::size_t nImage = RowBytesOf(shape) * static_cast<std::size_t>(shape.nHeight);
    bytes.reserve(bytes.size() + nImage + shape.nTrailing);
    for (std::size_t i = 0; i < nImage; ++i)
        bytes.push_back(byteAt(i));
    bytes.insert(bytes.end(), shape.nTrailing, 0xCC);
    return bytes;
}

Bytes MakeBmp(const BmpShape& shape)
{
    return MakeBmp(shape, BmpPalette::Marked,
                   [](std::size_t i) { return static_cast<BYTE>(i * 7 + 3); });
}

Bytes MakeBmp(LONG nWidth, LONG nHeight, WORD nBitCount, const BmpByteAt& byteAt)
{
    BmpShape shape;
    shape.nWidth = nWidth;
    shape.nHeight = nHeight;
    shape.nBitCount = nBitCount;
    return MakeBmp(shape, BmpPalette::Grey, byteAt);
}

Bytes MakeRleBmp(std::int32_t nWidth, std::int32_t nHeight, std::uint16_t nBitCount,
                 const Bytes& stream, std::uint32_t nColors, BmpPalette palette)
{
    BmpShape shape;
    shape.nWidth = 1;
    shape.nHeight = 1;
    shape.nBitCount = nBitCount;
    shape.nClrUsed = nColors;
    Bytes bytes = BmpHeaders(shape, palette);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    Put32(bytes, bmp::bfSize, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, bmp::biWidth, static_cast<std::uint32_t>(nWidth));
    Put32(bytes, bmp::biHeight, static_cast<std::uint32_t>(nHeight));
    Put32(bytes, bmp::biCompression, nBitCount == 8 ? 1 : 2);
    Put32(bytes, bmp::biSizeImage, static_cast<std::uint32_t>(stream.size()));
    return bytes;
}

BmpByteAt NoiseBytes(unsigned nSeed)
{
    auto engine = std::make_shared<std::mt19937>(nSeed);
    return [engine](std::size_t) { return static_cast<BYTE>((*engine)() & 0xFF); };
}
