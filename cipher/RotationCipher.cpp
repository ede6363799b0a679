#include "cipher/RotationCipher.h"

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

void EncryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key)
{
    for (LONG i = 0; i < nCount; ++i)
        lpBytes[i] = RotateByte(lpBytes[i], lpKeyBits[i], RotationAmount(lpKeyBits[i + 1], key));
}

void DecryptPixels(LPBYTE lpBytes, LONG nCount, const BYTE* lpKeyBits, const CCipherKey& key)
{
    for (LONG i = 0; i < nCount; ++i)
        lpBytes[i] = RotateByte(lpBytes[i], static_cast<BYTE>(1 - lpKeyBits[i]),
                                RotationAmount(lpKeyBits[i + 1], key));
}
