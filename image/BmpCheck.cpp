// SPDX-License-Identifier: MIT
#include "image/BmpCheck.h"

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
} // namespace

BmpVerdict CheckBmpHeaders(const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& infoHeader,
                           std::uint64_t nFileLength, CBmpLayout& layout)
{
    if (fileHeader.bfType != BMP_SIGNATURE)
        return BmpVerdict::Malformed;
    if (nFileLength < kHeaderBytes || nFileLength > std::numeric_limits<DWORD>::max())
        return BmpVerdict::Malformed;

    const DWORD dwHeaderSize = infoHeader.biSize;
    if (dwHeaderSize < sizeof(BITMAPINFOHEADER))
        return BmpVerdict::Unsupported; // the OS/2 1.x header and its kin
    if (!IsKnownLongHeader(dwHeaderSize))
        return BmpVerdict::Malformed;

    if (!IsDibBitCount(infoHeader.biBitCount) || infoHeader.biCompression != BI_RGB ||
        infoHeader.biHeight < 0)
        return BmpVerdict::Unsupported;

    CDibGeometry geometry;
    if (!ComputeDibGeometry(infoHeader, geometry))
        return BmpVerdict::Malformed;

    // Sums of header fields in 64 bits, compared with the file's length.
    const std::uint64_t nPaletteOffset = sizeof(BITMAPFILEHEADER) + std::uint64_t{dwHeaderSize};
    const std::uint64_t nPaletteEnd = nPaletteOffset + std::uint64_t{4} * geometry.nColors;
    if (nPaletteEnd > nFileLength)
        return BmpVerdict::Malformed;
    const std::uint64_t nBitsOffset = fileHeader.bfOffBits;
    if (nBitsOffset < nPaletteOffset || nBitsOffset + geometry.nImageBytes > nFileLength)
        return BmpVerdict::Malformed;

    layout.geometry = geometry;
    layout.dwFileSize = static_cast<DWORD>(nFileLength);
    layout.dwPaletteOffset = static_cast<DWORD>(nPaletteOffset);
    layout.dwBitsOffset = static_cast<DWORD>(nBitsOffset);
    return BmpVerdict::Accepted;
}
