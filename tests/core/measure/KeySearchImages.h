// SPDX-License-Identifier: MIT
// Images for the key-search tests: natural-looking grey pictures (gradients
// with shapes and text), noise, and their encryptions under any key.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "cipher/EncryptCopy.h"
#include "cipher/KeyStream.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/KeySpace.h"

// An 8-bit grey image whose pixel (x, y), y = 0 the bottom row as stored, is level(x, y).
inline void MakeGreyDib(CDib& dib, int nWidth, int nHeight,
                        const std::function<int(int x, int y)>& level)
{
    ASSERT_TRUE(dib.Create(nWidth, nHeight, 8, nullptr, 0));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            dib.m_lpBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.m_nRowBytes) +
                         static_cast<std::size_t>(x)] = static_cast<BYTE>(level(x, y));
}

// Whether (x, y) lies on the strokes of "HELT" in 5 x 7 letters scaled by nScale at (x0, y0).
inline bool OnText(int x, int y, int nLeft, int nBottom, int nScale)
{
    static const char* const kGlyphs[4][7] = {
        {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"},
        {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"},
        {"XXXXX", "X....", "X....", "X....", "X....", "X....", "X...."},
        {"....X", "....X", "....X", "....X", "....X", "....X", "XXXXX"},
    };
    const int gx = (x - nLeft) / nScale, gy = (y - nBottom) / nScale;
    if (x < nLeft || y < nBottom || gy >= 7 || gx >= 4 * 6)
        return false;
    const int nLetter = gx / 6, nColumn = gx % 6;
    // Glyph rows are listed from the bottom; "T" is drawn upside down, which
    // does not matter to a smoothness test.
    return nColumn < 5 && kGlyphs[nLetter][gy][nColumn] == 'X';
}

// A natural-looking picture: a diagonal gradient, a darker disc, a light
// rectangle, a little noise and a line of text. nVariant moves things about.
inline int NaturalLevel(int x, int y, int nWidth, int nHeight, int nVariant)
{
    const double dx = x - nWidth * (0.3 + 0.1 * nVariant), dy = y - nHeight * 0.6;
    double level = 40.0 + 150.0 * (x + y) / (nWidth + nHeight);
    if (dx * dx + dy * dy < (nWidth * nWidth) / 20.0)
        level -= 35;
    if (x > nWidth / 2 && x < nWidth * 5 / 6 && y > nHeight / 8 && y < nHeight / 3)
        level = 200 + 20 * std::sin(x / 7.0);
    if (OnText(x, y, nWidth / 10, nHeight / 20, std::max(1, nWidth / 64)))
        level = 20;
    const unsigned nHash =
        (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    level += static_cast<int>(nHash % 5) - 2;
    return std::clamp(static_cast<int>(level), 0, 255);
}

inline void MakeNaturalDib(CDib& dib, int nWidth, int nHeight, int nVariant = 0)
{
    MakeGreyDib(dib, nWidth, nHeight,
                [&](int x, int y) { return NaturalLevel(x, y, nWidth, nHeight, nVariant); });
}

// The key bits of a key stream, from the cipher's own generator.
inline std::vector<BYTE> KeyBitsOf(const FullKey& k, LONG nPixels)
{
    return KeyStream(k.key.x0, k.nArithmetic, nPixels).keyBits;
}

// A copy of the image encrypted as the workbench encrypts it.
inline void EncryptDib(const CDib& plain, const FullKey& k, CDib& cipher)
{
    EncryptCopy(plain, k.key, k.nArithmetic, cipher);
}

inline std::vector<BYTE> Decrypted(const CDib& cipher, const FullKey& k)
{
    const LONG nPixels = cipher.m_nWidth * cipher.m_nHeight;
    std::vector<BYTE> bytes(cipher.m_lpBits, cipher.m_lpBits + cipher.m_nImageBytes);
    const std::vector<BYTE> keyBits = KeyBitsOf(k, nPixels);
    DecryptPixels(bytes.data(), std::min<LONG>(nPixels, static_cast<LONG>(bytes.size())),
                  keyBits.data(), k.key);
    return bytes;
}

inline std::vector<BYTE> PixelsOf(const CDib& dib)
{
    return {dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes};
}
