// SPDX-License-Identifier: MIT
// The portable forms of the byte loops: one byte at a time.
#include "cipher/ByteKernels.h"

namespace kernels::portable
{
namespace
{
BYTE RotateLeft(BYTE v, unsigned nAmount)
{
    const unsigned w = v;
    return static_cast<BYTE>((w << nAmount) | (w >> (8 - nAmount)));
}
} // namespace

void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table)
{
    for (LONG i = 0; i < n; ++i)
    {
        const unsigned nIndex =
            (lpKeyBits[i] == table.nRightBit ? 0u : 8u) | (lpKeyBits[i + 1] & 7u);
        lpOut[i] = RotateLeft(lpIn[i], table.amounts[nIndex]);
    }
}

void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    for (LONG i = 0; i < n; ++i)
        lpOut[i] = RotateLeft(lpIn[i], lpMask[i] & 7u);
}

void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    for (LONG i = 0; i < n; ++i)
    {
        BYTE nImage = lpImageIn[i];
        // Bytes with two equal halves match several amounts; the smallest wins.
        for (unsigned j = 1; j <= 7; ++j)
        {
            if (RotateLeft(lpPlain[i], 8 - j) == lpCipher[i])
            {
                lpMask[i] = static_cast<BYTE>(j);
                nImage = static_cast<BYTE>(j << 5);
                break;
            }
        }
        lpImageOut[i] = nImage;
    }
}
} // namespace kernels::portable
