// SPDX-License-Identifier: MIT
// Small grey pictures for the window's tests, on any back end.
#pragma once

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "image/Dib.h"

// Noise that every rotation changes almost everywhere.
inline BYTE NoiseByte(int x, int y, unsigned nSeed)
{
    unsigned n = static_cast<unsigned>(x * 7919 + y * 104729) ^ nSeed;
    n = n * 2654435761u;
    return static_cast<BYTE>(n >> 24);
}

// An 8-bit grey image with a pixel byte from f(x, y), saved as a BMP file.
inline void SaveGreyImage(const std::string& strPath, int nWidth, int nHeight,
                          const std::function<BYTE(int, int)>& f)
{
    CDib dib;
    EXPECT_TRUE(dib.Create(nWidth, nHeight, 8, nullptr, 0));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            dib.m_lpBits[static_cast<std::size_t>(y) * dib.m_nRowBytes + x] = f(x, y);
    EXPECT_TRUE(dib.Save(strPath));
}
