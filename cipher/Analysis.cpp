#include "cipher/Analysis.h"

#include "cipher/RotationCipher.h"

void DeriveRotationMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                        LPBYTE lpMaskImage)
{
    for (LONG i = 0; i < n; ++i)
    {
        // Bytes with two equal halves match several amounts; the smallest wins.
        for (BYTE j = 1; j <= 7; ++j)
        {
            if (RotateByte(lpPlain[i], 0, j) == lpCipher[i])
            {
                lpMask[i] = j;
                lpMaskImage[i] = static_cast<BYTE>(j << 5);
                break;
            }
        }
    }
}

void BreakWithMask(const BYTE* lpCipher, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    for (LONG i = 0; i < n; ++i)
        lpOut[i] = RotateByte(lpCipher[i], 1, lpMask[i]);
}
