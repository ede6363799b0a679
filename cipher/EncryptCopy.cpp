// SPDX-License-Identifier: MIT
#include "cipher/EncryptCopy.h"

#include "cipher/OwningChaosStream.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"

bool EncryptCopy(const CDib& plain, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& cipher)
{
    if (!key.IsValid() || plain.m_lpBuf == nullptr || plain.m_lpBits == nullptr)
        return false;
    const LONG nPixels = CipherPixelCount(plain);
    if (nPixels <= 0)
        return false;
    cipher.CopyFrom(plain);
    if (cipher.m_lpBuf == nullptr || cipher.m_lpBits == nullptr ||
        cipher.m_nImageBytes != plain.m_nImageBytes)
        return false;
    const OwningChaosStream stream(key.x0, nArithmetic, nPixels);
    if (!stream.Holds())
        return false;
    EncryptPixels(cipher.m_lpBits, BytesWithin(nPixels, cipher), stream.m_lpKeyBits, key);
    return true;
}
