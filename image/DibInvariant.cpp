// SPDX-License-Identifier: MIT
#include "image/DibInvariant.h"

#include <cstdint>
#include <functional>

#include "image/Dib.h"
#include "image/DibGeometry.h"

std::string CheckDibInvariant(const CDib& dib)
{
    if (dib.m_lpBuf == nullptr)
    {
        if (dib.m_lpFileHeader || dib.m_lpInfoHeader || dib.m_lpBits || dib.m_lpPalette)
            return "views without a buffer";
        return {};
    }
    // Pointer comparisons across unrelated blocks go through std::less.
    const std::less<const BYTE*> before;
    const BYTE* lpStart = dib.m_lpBuf;
    const BYTE* lpEnd = dib.m_lpBuf + dib.m_dwFileSize;
    const auto* lpPalette = reinterpret_cast<const BYTE*>(dib.m_lpPalette);
    if (dib.m_dwFileSize < 54)
        return "a buffer shorter than the two headers";
    if (reinterpret_cast<const BYTE*>(dib.m_lpFileHeader) != lpStart ||
        reinterpret_cast<const BYTE*>(dib.m_lpInfoHeader) != lpStart + 14)
        return "header views misplaced";
    if (lpPalette == nullptr || dib.m_lpBits == nullptr)
        return "an image without palette or pixel view";
    if (before(lpPalette, lpStart + 54) || before(lpEnd, lpPalette) ||
        std::uint64_t{4} * dib.m_nColors > static_cast<std::uint64_t>(lpEnd - lpPalette))
        return "palette outside the buffer";
    if (before(dib.m_lpBits, lpStart + 54) || before(lpEnd, dib.m_lpBits) ||
        dib.m_nImageBytes > static_cast<std::uint64_t>(lpEnd - dib.m_lpBits))
        return "pixels outside the buffer";
    CDibGeometry geometry;
    if (!ComputeDibGeometry(*dib.m_lpInfoHeader, geometry))
        return "a header that describes no image";
    if (geometry.nWidth != dib.m_nWidth || geometry.nHeight != dib.m_nHeight ||
        geometry.nBitCount != dib.m_nBitCount || geometry.nRowBytes != dib.m_nRowBytes ||
        geometry.nImageBytes != dib.m_nImageBytes || geometry.nColors != dib.m_nColors)
        return "sizes that disagree with the header";
    if (dib.code_stream == nullptr)
        return "an image without its decompression buffer";
    return {};
}
