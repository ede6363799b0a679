// SPDX-License-Identifier: MIT
// PNG files read and written through libpng, over our own file layer. libpng
// reports its errors by a long jump; these classes keep that inside, and give
// a result with the reason in a few words instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/BitmapTypes.h"

class CFile;

// True when the bytes begin with the 8-byte PNG signature.
bool HasPngSignature(std::span<const BYTE> bytes);

// How a PNG's pixels arrive once read, or are given for writing.
enum class PngColour
{
    Grey,    // 1, 2, 4 or 8 bits of grey level
    Palette, // 1, 2, 4 or 8 bits of palette index
    Bgr,     // 8 bits each of blue, green and red, the order of a 24-bit BMP
    Rgb,     // 8 bits each of red, green and blue
};

// The picture a PNG file holds, as it is read: 16-bit channels reduced to 8
// and alpha dropped.
struct CPngInfo
{
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    PngColour colour = PngColour::Grey;
    int nBitDepth = 8;
    std::vector<RGBQUAD> palette; // the file's palette, for PngColour::Palette
    bool bAlphaDropped = false;   // an alpha channel or transparent colour was dropped
};

// The largest width and height read and written: libpng refuses larger ones
// before it allocates anything for them.
inline constexpr std::uint32_t kPngMaxSide = std::uint32_t{1} << 24;

// Reads one PNG file: first its header, then its rows.
class CPngReader
{
public:
    // Reads from the file's current position.
    explicit CPngReader(CFile& file);
    ~CPngReader();
    CPngReader(const CPngReader&) = delete;
    CPngReader& operator=(const CPngReader&) = delete;

    // Reads up to the pixel data and sets the reductions. False, with the
    // reason in strWhy, for a malformed file or one larger than kPngMaxSide.
    bool ReadInfo(CPngInfo& info, std::string& strWhy);
    // Reads every row, interlaced or not, into rowAt(y) (y = 0 is the top
    // row), each at least nRowBytes long; false when the file is malformed,
    // ends early or its rows would not fit nRowBytes.
    bool ReadRows(const std::function<BYTE*(std::uint32_t)>& rowAt, std::size_t nRowBytes,
                  std::string& strWhy);
    // True when reading stopped at an error of the file layer itself.
    bool FailedToRead() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// A picture to write as PNG.
struct CPngPicture
{
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    PngColour colour = PngColour::Grey;
    int nBitDepth = 8;                // 1, 2, 4 or 8 (8 for Bgr and Rgb)
    std::span<const RGBQUAD> palette; // for PngColour::Palette: at most 2^depth entries
    // Row y, top row first, packed as the PNG holds it (Bgr: blue first).
    std::function<const BYTE*(std::uint32_t)> rowAt;
};

// Pictures of at least this many pixels are written with zlib's fastest
// level, its run-length strategy and the Sub filter alone; smaller ones
// with libpng's defaults.
inline constexpr std::uint64_t kPngFastFromPixels = std::uint64_t{1} << 20;

// Writes the picture to the file, whose write errors end the writing. False,
// with the reason in strWhy, when it could not be written.
bool WritePng(CFile& file, const CPngPicture& picture, std::string& strWhy);

// Writes the picture to a path through the atomic save: the old file stays as
// it was unless the whole new one could be written.
bool WritePngFile(const std::string& strPath, const CPngPicture& picture, std::string& strWhy);
