// SPDX-License-Identifier: MIT
#include "cipher/RotationCipher.h"

#include "cipher/ByteKernels.h"

namespace
{
// The left rotation of every pair of key bits under the key; a pixel whose
// own key bit equals nRightBit turns right.
kernels::RotationTable RotationsOf(const CCipherKey& key, BYTE nRightBit)
{
    kernels::RotationTable table;
    table.nRightBit = nRightBit;
    for (BYTE b = 0; b < 8; ++b)
    {
        // Only the low 3 bits of the following key bit reach the amount mod 8.
        const BYTE nAmount = RotationAmount(b, key);
        table.amounts[b] = static_cast<BYTE>((8 - nAmount) & 7);
        table.amounts[8 + b] = nAmount;
    }
    return table;
}
} // namespace

BYTE RotateByte(BYTE v, BYTE nDirection, BYTE nAmount)
{
    const unsigned s = nAmount > 7 ? nAmount % 8u : nAmount;
    const unsigned w = v;
    if (nDirection != 0)
        return static_cast<BYTE>((w << s) + (w >> (8 - s)));
    return static_cast<BYTE>((w >> s) + (w << (8 - s)));
}

BYTE RotationAmount(BYTE nNextKeyBit, const CCipherKey& key)
{
    return static_cast<BYTE>((nNextKeyBit * key.Beta + key.Alpha) % 8);
}

BYTE RightRotation(BYTE nKeyBit, BYTE nNextKeyBit, const CCipherKey& key)
{
    const BYTE nAmount = RotationAmount(nNextKeyBit, key);
    return nKeyBit != 0 ? static_cast<BYTE>((8 - nAmount) % 8) : nAmount;
}

void EncryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key)
{
    EncryptPixelsTo(lpBytes, lpBytes, nCount, lpKeyBits, key);
}

void DecryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key)
{
    DecryptPixelsTo(lpBytes, lpBytes, nCount, lpKeyBits, key);
}

// Key bit 1 turns a pixel left in encryption.
void EncryptPixelsTo(const BYTE* lpIn, LPBYTE lpOut, LONG nCount, const BYTE* lpKeyBits,
                     const CCipherKey& key)
{
    if (nCount > 0)
        kernels::RotateByKeyBits(lpIn, lpOut, nCount, lpKeyBits, RotationsOf(key, 0));
}

// Decryption turns every pixel the other way: key bit 1 turns it right.
void DecryptPixelsTo(const BYTE* lpIn, LPBYTE lpOut, LONG nCount, const BYTE* lpKeyBits,
                     const CCipherKey& key)
{
    if (nCount > 0)
        kernels::RotateByKeyBits(lpIn, lpOut, nCount, lpKeyBits, RotationsOf(key, 1));
}
