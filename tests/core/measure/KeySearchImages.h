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
#include "cipher/OwningChaosStream.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "measure/KeySpace.h"
#include "tests/support/NaturalPicture.h"

// A key as the tests write it.
inline FullKey Key(int nAlpha, int nBeta, int x0, ChaosArithmetic nArithmetic)
{
    FullKey k;
    k.key = {static_cast<BYTE>(nAlpha), static_cast<BYTE>(nBeta), static_cast<BYTE>(x0)};
    k.nArithmetic = nArithmetic;
    return k;
}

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

inline void MakeNaturalDib(CDib& dib, int nWidth, int nHeight, int nVariant = 0)
{
    MakeGreyDib(dib, nWidth, nHeight,
                [&](int x, int y) { return NaturalLevel(x, y, nWidth, nHeight, nVariant); });
}

// The key bits of a key stream, from the cipher's own generator.
inline std::vector<BYTE> KeyBitsOf(const FullKey& k, LONG nPixels)
{
    const OwningChaosStream stream(k.key.x0, k.nArithmetic, nPixels);
    return {stream.KeyBits().begin(), stream.KeyBits().end()};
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
