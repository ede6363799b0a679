// SPDX-License-Identifier: MIT
#include "cli/StreamCipherCopy.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cipher/ChaosStream.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"

bool EncryptCopy(const CDib& plain, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& cipher)
{
    if (!key.IsValid() || plain.m_lpBuf == nullptr)
        return false;
    cipher.CopyFrom(plain);
    if (cipher.m_lpBuf == nullptr || cipher.m_lpBits == nullptr ||
        cipher.m_nImageBytes != plain.m_nImageBytes)
        return false;
    // As the workbench counts: width x height pixels, of which only as many
    // bytes as the pixel array holds are processed.
    const std::int64_t nPixels = std::int64_t{plain.m_nWidth} * plain.m_nHeight;
    if (nPixels <= 0 || nPixels >= INT32_MAX)
        return false;
    const LONG nCount = static_cast<LONG>(nPixels);
    std::vector<BYTE> chaos(static_cast<std::size_t>(nCount / 8 + 1));
    std::vector<BYTE> keyBits(static_cast<std::size_t>(nCount) + 1);
    CChaosStream stream;
    stream.m_nChaosBytes = nCount / 8 + 1;
    stream.m_lpChaos = chaos.data();
    stream.m_lpKeyBits = keyBits.data();
    stream.Generate(key.x0, nArithmetic, nCount);
    EncryptPixels(cipher.m_lpBits,
                  static_cast<LONG>(std::min<std::int64_t>(nCount, cipher.m_nImageBytes)),
                  keyBits.data(), key);
    return true;
}
