// SPDX-License-Identifier: MIT
#include "cipher/EncryptCopy.h"

#include "cipher/OwningChaosStream.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"

namespace
{
using TurnPixels = void (*)(LPBYTE, LONG, const BYTE*, const CCipherKey&);

bool TurnCopy(const CDib& source, const CCipherKey& key, ChaosArithmetic nArithmetic, CDib& copy,
              TurnPixels pfnTurn)
{
    if (!key.IsValid() || source.m_lpBuf == nullptr || source.m_lpBits == nullptr)
        return false;
    const LONG nPixels = CipherPixelCount(source);
    if (nPixels <= 0)
        return false;
    copy.CopyFrom(source);
    if (copy.m_lpBuf == nullptr || copy.m_lpBits == nullptr ||
        copy.m_nImageBytes != source.m_nImageBytes)
        return false;
    const OwningChaosStream stream(key.x0, nArithmetic, nPixels);
    if (!stream.Holds())
        return false;
    pfnTurn(copy.m_lpBits, BytesWithin(nPixels, copy), stream.m_lpKeyBits, key);
    return true;
}
} // namespace

bool EncryptCopy(const CDib& plain, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& cipher)
{
    return TurnCopy(plain, key, nArithmetic, cipher, EncryptPixels);
}

bool DecryptCopy(const CDib& cipher, const CCipherKey& key, ChaosArithmetic nArithmetic,
                 CDib& plain)
{
    return TurnCopy(cipher, key, nArithmetic, plain, DecryptPixels);
}
