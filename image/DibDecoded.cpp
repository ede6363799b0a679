// SPDX-License-Identifier: MIT
// Pictures that a decoder reads (PNG, JPEG) become the image a BMP file of
// the same picture would give: headers, palette, rows bottom row first.
#include <cstring>

#include "image/BmpCheck.h"
#include "image/DecodedPicture.h"
#include "image/Dib.h"
#include "image/DibGeometry.h"
#include "image/DibStaging.h"
#include "platform/core/Heap.h"

namespace
{
constexpr DWORD kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
// The PNG and JPEG readers' reason for a file that ends before they are done,
// and the BMP reader's for one that ends inside its pixel array.
constexpr std::string_view kDecodedEndsEarly = "file ends early";
constexpr std::string_view kEndsInPixels = "file ends inside the pixel array";
} // namespace

BOOL CDib::RefuseDecoded(DecodeResult result, const std::string& strWhy, bool bInRows)
{
    switch (result)
    {
    case DecodeResult::FileError:
        return Fail(DibFailure::ReadError, "read error: " + strWhy);
    case DecodeResult::Unsupported:
        return RefuseFile(BmpVerdict::Unsupported, strWhy);
    default:
        // The decoders' "file ends early", met in the rows, is a file that
        // ends inside its pixel data.
        return RefuseFile(BmpVerdict::Malformed, strWhy,
                          bInRows && strWhy == kDecodedEndsEarly ? kEndsInPixels : strWhy);
    }
}

BOOL CDib::LoadDecoded(const DecodedPicture& picture)
{
    // Nothing is allocated for the picture before its size is known to fit.
    const BITMAPINFOHEADER& header = picture.header;
    CDibGeometry geometry;
    if (!ComputeDibGeometry(header, geometry))
        return RefuseFile(BmpVerdict::Malformed, "an image of " + std::to_string(header.biWidth) +
                                                     " x " + std::to_string(header.biHeight) +
                                                     " pixels is too large");
    if (geometry.nImageBytes > kMaxDecodedImageBytes)
        return RefuseFile(BmpVerdict::Malformed, "would decompress to more than 1 GiB");
    const DWORD dwBitsOffset = kHeaderBytes + 4 * geometry.nColors; // at most 256 entries
    const DWORD dwFileSize = dwBitsOffset + geometry.nImageBytes;

    if (m_hHeap == nullptr)
        return Fail(DibFailure::NoHeap);
    StagedBuffers staged(m_hHeap);
    staged.lpBuf = static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, dwFileSize));
    if (staged.lpBuf == nullptr)
    {
        ReleaseImage();
        return Fail(DibFailure::NoImageMemory);
    }
    staged.lpStream =
        static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, geometry.nImageBytes));
    if (staged.lpStream == nullptr)
        return Fail(DibFailure::NoWorkMemory);

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BMP_SIGNATURE;
    fileHeader.bfSize = dwFileSize;
    fileHeader.bfOffBits = dwBitsOffset;
    BITMAPINFOHEADER infoHeader = header;
    infoHeader.biSizeImage = geometry.nImageBytes;
    std::memcpy(staged.lpBuf, &fileHeader, sizeof fileHeader);
    std::memcpy(staged.lpBuf + sizeof fileHeader, &infoHeader, sizeof infoHeader);
    auto* lpPalette = reinterpret_cast<RGBQUAD*>(staged.lpBuf + kHeaderBytes);
    if (picture.palette.empty())
        WriteGreyRamp(lpPalette, geometry.nColors);
    else
        std::memcpy(lpPalette, picture.palette.data(),
                    4 * std::min<std::size_t>(picture.palette.size(), geometry.nColors));

    // The file's rows come top row first; the image holds them bottom row first.
    LPBYTE lpBits = staged.lpBuf + dwBitsOffset;
    const auto nRowBytes = static_cast<std::size_t>(geometry.nRowBytes);
    const auto rowAt = [&](std::uint32_t y)
    { return lpBits + (static_cast<std::size_t>(geometry.nHeight) - 1 - y) * nRowBytes; };
    std::string strWhy;
    if (const DecodeResult result = picture.readRows(rowAt, nRowBytes, strWhy);
        result != DecodeResult::Read)
        return RefuseDecoded(result, strWhy, true);

    TakeStaged(staged, geometry, dwFileSize, kHeaderBytes, dwBitsOffset);
    return TRUE;
}
