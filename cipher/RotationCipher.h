// SPDX-License-Identifier: MIT
// The byte-rotation cipher: every pixel byte is rotated left (key bit 1) or
// right (key bit 0) by an amount that the following key bit selects.
#pragma once

#include <cstddef>

#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

// Rotates v left (nDirection not 0) or right (0) by nAmount mod 8.
BYTE RotateByte(BYTE v, BYTE nDirection, BYTE nAmount);
// (b * Beta + Alpha) mod 8 for the pixel's following key bit b.
BYTE RotationAmount(BYTE nNextKeyBit, const CCipherKey& key);
// The right rotation that the cipher applies to a pixel, as the rotation mask
// records it, from the pixel's key bit and the next one: the amount when the
// pixel's key bit is 0, 8 minus it (mod 8) when 1.
BYTE RightRotation(BYTE nKeyBit, BYTE nNextKeyBit, const CCipherKey& key);
// The same at pixel i of a key-bit array, which holds at least i + 2 bits.
inline BYTE RightRotationAt(const BYTE* lpKeyBits, std::size_t i, const CCipherKey& key)
{
    return RightRotation(lpKeyBits[i], lpKeyBits[i + 1], key);
}
// Rotate nCount bytes in place; lpKeyBits holds nCount + 1 bits. A count of 0
// or less changes nothing.
void EncryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key);
void DecryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key);
// The same from lpIn into lpOut (the same array, or one that does not overlap
// it), so that a copy and its encryption are one pass.
void EncryptPixelsTo(const BYTE* lpIn, LPBYTE lpOut, LONG nCount, const BYTE* lpKeyBits,
                     const CCipherKey& key);
void DecryptPixelsTo(const BYTE* lpIn, LPBYTE lpOut, LONG nCount, const BYTE* lpKeyBits,
                     const CCipherKey& key);
