// SPDX-License-Identifier: MIT
#include "image/PixelOffset.h"

#include "image/Dib.h"

std::int64_t PixelByteOffset(const CDib& dib, LONG x, LONG y)
{
    if (dib.m_lpBuf == nullptr || x < 0 || y < 0 || x >= dib.m_nWidth || y >= dib.m_nHeight)
        return -1;
    const std::int64_t nStoredRow = static_cast<std::int64_t>(dib.m_nHeight) - 1 - y;
    return nStoredRow * dib.m_nRowBytes + static_cast<std::int64_t>(x) * dib.m_nBitCount / 8;
}
