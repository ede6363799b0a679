// SPDX-License-Identifier: MIT
#include "cipher/Analysis.h"

#include "cipher/ByteKernels.h"

void DeriveRotationMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                        LPBYTE lpMaskImage)
{
    if (n > 0)
        kernels::DeriveMask(lpPlain, lpCipher, n, lpMask, lpMaskImage, lpMaskImage);
}

void DeriveRotationMaskOverCipher(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                                  LPBYTE lpMaskImage)
{
    if (n > 0)
        kernels::DeriveMask(lpPlain, lpCipher, n, lpMask, lpCipher, lpMaskImage);
}

void BreakWithMask(const BYTE* lpCipher, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    if (n > 0)
        kernels::RotateLeftByMask(lpCipher, lpMask, n, lpOut);
}
