// SPDX-License-Identifier: MIT
// Header fields are packed: tests compare copies of them (+field), never
// references, which would be misaligned.
//
// Everything an image holds, to check that a failed operation changed nothing.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "image/Dib.h"
#include "image/DibInvariant.h"

struct DibSnapshot
{
    const void* lpBuf;
    DWORD dwFileSize;
    WORD nBitCount;
    std::ptrdiff_t nBitsOffset, nPaletteOffset;
    LONG nWidth, nHeight, nRowBytes;
    DWORD nImageBytes, nColors;
    std::vector<unsigned char> buffer;

    bool operator==(const DibSnapshot&) const = default;
};

inline DibSnapshot Snapshot(const CDib& dib)
{
    DibSnapshot s{dib.m_lpBuf,
                  dib.m_dwFileSize,
                  dib.m_nBitCount,
                  dib.m_lpBits == nullptr ? -1 : dib.m_lpBits - dib.m_lpBuf,
                  dib.m_lpPalette == nullptr
                      ? -1
                      : reinterpret_cast<const BYTE*>(dib.m_lpPalette) - dib.m_lpBuf,
                  dib.m_nWidth,
                  dib.m_nHeight,
                  dib.m_nRowBytes,
                  dib.m_nImageBytes,
                  dib.m_nColors,
                  {}};
    if (dib.m_lpBuf != nullptr)
        s.buffer.assign(dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize);
    return s;
}

// The image's buffer as a file's bytes.
inline std::vector<unsigned char> BufferOf(const CDib& dib)
{
    if (dib.m_lpBuf == nullptr)
        return {};
    return {dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize};
}

// The views and sizes agree with each other and lie inside the buffer.
inline ::testing::AssertionResult IsConsistent(const CDib& dib)
{
    const std::string strFault = CheckDibInvariant(dib);
    if (!strFault.empty())
        return ::testing::AssertionFailure() << strFault;
    return ::testing::AssertionSuccess();
}
