// SPDX-License-Identifier: MIT
#include "image/BmpCheck.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr std::uint64_t kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

bool IsKnownLongHeader(DWORD dwSize)
{
    // BITMAPV2/V3 (52, 56), OS/2 2.x (64), BITMAPV4 (108) and BITMAPV5 (124)
    // all begin with the 40-byte layout.
    return dwSize == 40 || dwSize == 52 || dwSize == 56 || dwSize == 64 || dwSize == 108 ||
           dwSize == 124;
}

// An OS/2 1.x header holds 16-bit width, height, planes and bit count; read
// as the 40-byte layout its planes and bit count are the two halves of
// biHeight.
bool IsOs2CoreHeader(const BITMAPINFOHEADER& infoHeader)
{
    const auto dwHeight = static_cast<DWORD>(infoHeader.biHeight);
    const DWORD dwPlanes = dwHeight & 0xFFFF;
    const DWORD dwBitCount = dwHeight >> 16;
    return infoHeader.biSize == 12 && dwPlanes == 1 &&
           (dwBitCount == 1 || dwBitCount == 4 || dwBitCount == 8 || dwBitCount == 24);
}

std::string CompressionName(DWORD dwCompression)
{
    switch (dwCompression)
    {
    case 1:
        return "BI_RLE8";
    case 2:
        return "BI_RLE4";
    case 3:
        return "BI_BITFIELDS";
    case 4:
        return "BI_JPEG";
    case 5:
        return "BI_PNG";
    case 6:
        return "BI_ALPHABITFIELDS";
    default:
        return "method " + std::to_string(dwCompression);
    }
}

BmpVerdict Refuse(BmpVerdict verdict, std::string& strReason, std::string strWhy)
{
    strReason = std::move(strWhy);
    return verdict;
}
} // namespace

BmpVerdict CheckBmpHeaders(const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& infoHeader,
                           std::uint64_t nFileLength, CBmpLayout& layout, std::string& strReason)
{
    constexpr BmpVerdict kMalformed = BmpVerdict::Malformed;
    constexpr BmpVerdict kUnsupported = BmpVerdict::Unsupported;
    if (nFileLength == 0)
        return Refuse(kMalformed, strReason, "the file is empty");
    if (nFileLength < 2 || fileHeader.bfType != BMP_SIGNATURE)
        return Refuse(kMalformed, strReason, "not a BMP, PNG or JPEG file");
    if (nFileLength < kHeaderBytes)
        return Refuse(kMalformed, strReason, "file ends inside the headers");
    if (nFileLength > std::numeric_limits<DWORD>::max())
        return Refuse(kMalformed, strReason, "file is larger than a BMP file can be (4 GiB)");

    DWORD dwHeaderSize = infoHeader.biSize;
    if (dwHeaderSize < sizeof(BITMAPINFOHEADER))
    {
        if (IsOs2CoreHeader(infoHeader))
            return Refuse(kUnsupported, strReason, "OS/2 1.x header, which is not supported");
        dwHeaderSize = sizeof(BITMAPINFOHEADER); // the header is read as it lies
    }
    else if (!IsKnownLongHeader(dwHeaderSize))
        return Refuse(kMalformed, strReason,
                      "information header of " + std::to_string(dwHeaderSize) +
                          " bytes, which is no known kind");

    const WORD nBitCount = infoHeader.biBitCount;
    if (!IsDibBitCount(nBitCount))
        return Refuse(kUnsupported, strReason,
                      std::to_string(nBitCount) + " bits per pixel, which is not supported");
    BmpRows rows = infoHeader.biHeight < 0 ? BmpRows::TopDown : BmpRows::BottomUp;
    const DWORD dwCompression = infoHeader.biCompression;
    if (dwCompression == BI_RLE8 && nBitCount == 8)
        rows = BmpRows::Rle8;
    else if (dwCompression == BI_RLE4 && nBitCount == 4)
        rows = BmpRows::Rle4;
    else if (dwCompression == BI_RLE8 || dwCompression == BI_RLE4)
        return Refuse(kMalformed, strReason,
                      "compressed with " + CompressionName(dwCompression) + " at " +
                          std::to_string(nBitCount) + " bits per pixel");
    else if (dwCompression != BI_RGB)
        return Refuse(kUnsupported, strReason,
                      "compressed with " + CompressionName(dwCompression) +
                          ", which is not supported");
    const bool bRunLength = rows == BmpRows::Rle8 || rows == BmpRows::Rle4;
    if (bRunLength && infoHeader.biHeight < 0)
        return Refuse(kMalformed, strReason, "run-length compressed rows stored top row first");

    // The image holds its rows bottom row first: a top-down file's height is
    // its magnitude (2^31 has none in a LONG, and the geometry refuses it).
    BITMAPINFOHEADER header = infoHeader;
    const std::int64_t nHeight = std::int64_t{infoHeader.biHeight};
    header.biHeight = nHeight < 0 && nHeight > std::numeric_limits<LONG>::min()
                          ? static_cast<LONG>(-nHeight)
                          : infoHeader.biHeight;
    CDibGeometry geometry;
    if (nHeight == std::numeric_limits<LONG>::min())
        return Refuse(kMalformed, strReason, "2^31 rows are too many");
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return Refuse(kMalformed, strReason,
                      "no pixels: width " + std::to_string(infoHeader.biWidth) + ", height " +
                          std::to_string(infoHeader.biHeight));
    if (!ComputeDibGeometry(header, geometry))
        return Refuse(kMalformed, strReason,
                      "an image of " + std::to_string(header.biWidth) + " x " +
                          std::to_string(header.biHeight) + " pixels is too large");
    if (bRunLength && geometry.nImageBytes > kMaxDecodedImageBytes)
        return Refuse(kMalformed, strReason, "would decompress to more than 1 GiB");

    // Sums of header fields in 64 bits, compared with the file's length.
    const std::uint64_t nPaletteOffset = sizeof(BITMAPFILEHEADER) + std::uint64_t{dwHeaderSize};
    const std::uint64_t nPaletteEnd = nPaletteOffset + std::uint64_t{4} * geometry.nColors;
    if (nPaletteEnd > nFileLength)
        return Refuse(kMalformed, strReason, "file ends inside the palette");
    const std::uint64_t nBitsOffset = fileHeader.bfOffBits;
    if (nBitsOffset < nPaletteOffset)
        return Refuse(kMalformed, strReason, "pixel array starts inside the headers");

    const std::uint64_t nImageBytes = geometry.nImageBytes;
    std::uint64_t nReadBytes = nFileLength;
    if (bRunLength)
    {
        if (nBitsOffset >= nFileLength)
            return Refuse(kMalformed, strReason, "file ends before the pixel data");
        std::uint64_t nStream = nFileLength - nBitsOffset;
        const DWORD dwSizeImage = infoHeader.biSizeImage;
        if (dwSizeImage > nStream)
            return Refuse(kMalformed, strReason, "file ends inside the run-length data");
        if (dwSizeImage != 0)
            nStream = dwSizeImage;
        // The longest sensible coding of a pixel array is about twice its
        // size; beyond that the data is read only as far as that.
        nStream = std::min(nStream, 2 * nImageBytes + kBmpExtraBytesAllowance);
        // What the pixel array costs follows the data too: a run writes at
        // most 255 pixels with two bytes, and an end-of-bitmap or a move that
        // leaves the rest zero must not make a few bytes cost a gigabyte.
        if (nImageBytes > kRleFreePixelBytes + kRlePixelBytesPerByte * nStream)
            return Refuse(kMalformed, strReason,
                          std::to_string(nStream) + " bytes of run-length data for " +
                              std::to_string(nImageBytes) +
                              " bytes of pixels: more than the reader takes");
        // (The palette may reach past the pixel data's start.)
        nReadBytes = std::max(nBitsOffset + nStream, nPaletteEnd);
    }
    else
    {
        if (nBitsOffset + nImageBytes > nFileLength)
            return Refuse(kMalformed, strReason, "file ends inside the pixel array");
        // Gaps and trailing bytes are kept for saving back, up to a bound.
        if (nFileLength - nPaletteEnd - std::min(nImageBytes, nFileLength - nPaletteEnd) >
            nImageBytes + kBmpExtraBytesAllowance)
            return Refuse(kMalformed, strReason,
                          "more bytes beside the pixel array than a BMP file of this size can "
                          "hold");
    }

    layout.geometry = geometry;
    layout.dwFileSize = static_cast<DWORD>(nFileLength);
    layout.dwPaletteOffset = static_cast<DWORD>(nPaletteOffset);
    layout.dwBitsOffset = static_cast<DWORD>(nBitsOffset);
    layout.rows = rows;
    layout.dwReadBytes = static_cast<DWORD>(nReadBytes);
    strReason.clear();
    return BmpVerdict::Accepted;
}
