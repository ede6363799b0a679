// SPDX-License-Identifier: MIT
// The load target's work: a file of any bytes loaded into an image that
// already holds one, and what loaded saved, copied, made anew and drawn.
// The tests replay the fuzzer's regression files through the same driver.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/ImageChecks.h"
#include "image/Dib.h"
#include "image/DibPixels.h"
#include "image/PngCodec.h"
#include "platform/core/Heap.h"
#include "platform/core/MemoryFile.h"
#include "tests/support/RecordingDrawDib.h"
#include "tests/support/RecordingMessageBox.h"

namespace fuzzdrive
{
inline constexpr DWORD kLargestCheckedImage = 64u << 20;

inline std::uint32_t FileField(std::span<const BYTE> data, std::size_t nOffset)
{
    std::uint32_t nValue = 0;
    for (std::size_t i = 4; i-- > 0;)
        nValue = (nValue << 8) | data[nOffset + i];
    return nValue;
}

// A BMP file stored as the image holds it: uncompressed, bottom row first.
// Loading it keeps it byte for byte.
inline bool IsStoredAsHeld(std::span<const BYTE> data)
{
    return data.size() >= 54 && data[0] == 'B' && data[1] == 'M' && FileField(data, 30) == 0 &&
           static_cast<std::int32_t>(FileField(data, 22)) > 0;
}

// A file whose pixels are decoded as they are read: its faults may show only
// after the image's buffers were allocated.
inline bool IsDecodedFile(std::span<const BYTE> data)
{
    return !IsStoredAsHeld(data);
}

// Saved as PNG and loaded again, an image keeps its size, bit count, every
// pixel (not the row fill bytes) and the colours of its indexes.
inline std::string CheckPngRoundTrip(CDib& dib)
{
    CMemoryFile png;
    if (!dib.SavePng(png))
        return "a loaded image did not save as PNG";
    CDib again;
    CMemoryFile pngFile(png.Written());
    if (!again.Load(pngFile))
        return "a saved PNG did not load";
    if (again.m_nWidth != dib.m_nWidth || again.m_nHeight != dib.m_nHeight ||
        again.m_nBitCount != dib.m_nBitCount)
        return "a saved PNG loaded at another size";
    const std::size_t nBits = static_cast<std::size_t>(dib.m_nWidth) * dib.m_nBitCount;
    const std::size_t nWhole = nBits / 8;
    const auto nLastMask = static_cast<BYTE>(0xFF00 >> (nBits % 8));
    for (LONG y = 0; y < dib.m_nHeight; ++y)
    {
        const BYTE* lpA = dib.m_lpBits + static_cast<std::size_t>(y) * dib.m_nRowBytes;
        const BYTE* lpB = again.m_lpBits + static_cast<std::size_t>(y) * again.m_nRowBytes;
        if (std::memcmp(lpA, lpB, nWhole) != 0 ||
            (nBits % 8 != 0 && ((lpA[nWhole] ^ lpB[nWhole]) & nLastMask) != 0))
            return "a saved PNG loaded with other pixels";
    }
    const std::size_t nShared =
        std::min<std::size_t>({dib.m_nColors, again.m_nColors, dib.m_nBitCount == 24 ? 0u : 256u});
    for (std::size_t k = 0; k < nShared; ++k)
    {
        const RGBQUAD a = dib.m_lpPalette[k], b = again.m_lpPalette[k];
        if (a.rgbBlue != b.rgbBlue || a.rgbGreen != b.rgbGreen || a.rgbRed != b.rgbRed)
            return "a saved PNG loaded with other colours";
    }
    return {};
}

// Empty when every promise held, else the first one broken.
inline std::string RunLoad(std::span<const BYTE> data)
{
    CRecordingMessageBox boxes;
    CRecordingDrawDib drawer;
    const long nHeaps = platform::LiveHeaps();
    const long nBlocks = platform::LiveHeapBlocks();
    {
        // An image that already holds one, which a refused file must leave alone.
        CDib dib;
        if (!dib.Create(7, 3, 4, nullptr, 0x5A))
            return "could not make the first image";
        const std::vector<BYTE> previous = ImageBytes(dib);
        const long nAllocations = platform::AllocationCount();

        CMemoryFile file(data);
        if (!dib.Load(file))
        {
            if (boxes.Count() != 1)
                return "a refused file showed " + std::to_string(boxes.Count()) + " messages";
            if (dib.m_nLastError != DIB_ERR_FORMAT && dib.m_nLastError != DIB_ERR_READ)
                return "a refused file left code " + std::to_string(dib.m_nLastError);
            if (dib.m_nLastError == DIB_ERR_FORMAT && !IsDecodedFile(data) &&
                platform::AllocationCount() != nAllocations)
                return "a file was refused only after allocating";
            if (ImageBytes(dib) != previous || !CheckImage(dib).empty())
                return "a refused file changed the previous image";
            return {};
        }
        if (boxes.Count() != 0)
            return "a loaded file showed a message";
        if (std::string strFault = CheckImage(dib); !strFault.empty())
            return "loaded: " + strFault;
        // A few bytes of run-length moves may make a picture of up to 1 GiB:
        // copying and saving one would only measure the fuzzer's memory.
        if (dib.m_nImageBytes > kLargestCheckedImage)
            return {};

        // Saved unchanged, the file is written back byte for byte (a file
        // stored otherwise as the image's own buffer).
        CMemoryFile saved;
        if (!dib.Save(saved) ||
            saved.Written() != (IsStoredAsHeld(data) ? std::vector<BYTE>(data.begin(), data.end())
                                                     : ImageBytes(dib)))
            return "a loaded file did not save back identical";
        // Images wider or taller than PNG files may be are not saved as PNG.
        const bool bFitsPng = static_cast<std::uint64_t>(dib.m_nWidth) <= kPngMaxSide &&
                              static_cast<std::uint64_t>(dib.m_nHeight) <= kPngMaxSide;
        if (std::string strFault = bFitsPng ? CheckPngRoundTrip(dib) : std::string();
            !strFault.empty())
            return strFault;

        // A copy is compact, consistent, and loads again as itself.
        CDib copy;
        copy.CopyFrom(dib);
        if (copy.m_lpBuf == nullptr || boxes.Count() != 0)
            return "a loaded image could not be copied";
        if (std::string strFault = CheckImage(copy); !strFault.empty())
            return "copy: " + strFault;
        if (std::memcmp(copy.m_lpBits, dib.m_lpBits, dib.m_nImageBytes) != 0)
            return "the copy's pixels differ";
        CMemoryFile copySaved;
        if (!copy.Save(copySaved))
            return "the copy did not save";
        CDib again;
        CMemoryFile copyFile(copySaved.Written());
        if (!again.Load(copyFile) || ImageBytes(again) != copySaved.Written())
            return "the saved copy did not load as itself";

        // Turned grey, whatever its bit count (at a byte a pixel, within the
        // same bound).
        if (static_cast<std::uint64_t>(dib.m_nWidth) * static_cast<std::uint64_t>(dib.m_nHeight) <=
            kLargestCheckedImage)
        {
            CDib grey;
            if (!MakeGreyImage(dib, grey) || grey.m_nBitCount != 8 || !CheckImage(grey).empty())
                return "a loaded image did not turn grey";
        }

        // Made anew from its own header and palette, and filled.
        CDib made;
        if (!made.Create(dib.m_lpInfoHeader, dib.m_lpPalette, 0xA5) || !CheckImage(made).empty())
            return "an image could not be made from a loaded header";
        copy.Fill(0x3C);

        for (CDib* pDib : {&dib, &copy, &made})
            if (!pDib->Draw(HDC{nullptr}, 0, 0, 256, 256))
                return "a loaded image did not draw";
        if (!drawer.m_strFault.empty())
            return "drawing: " + drawer.m_strFault;
        if (boxes.Count() != 0)
            return "saving, copying or drawing showed a message";
    }
    if (platform::LiveHeaps() != nHeaps || platform::LiveHeapBlocks() != nBlocks)
        return "heaps or blocks outlived their images";
    return {};
}
} // namespace fuzzdrive
