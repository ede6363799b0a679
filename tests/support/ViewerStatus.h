// SPDX-License-Identifier: MIT
// The status line the viewer must show for an 8-bit image's pixel under the
// cursor, worked out from the workbench's images and key, for the window
// tests of both back ends.
#pragma once

#include <cstdio>
#include <string>

#include "cipher/CipherWorkbench.h"
#include "image/PixelOffset.h"

// "NAME　W × H，8 位　(x, y) 第 i 字节：原图 0x..，密图 0x..，旋转：右移 r 位";
// empty when the key stream does not reach the pixel.
inline std::string ExpectedPixelStatus(const CCipherWorkbench& wb, const char* lpszName, LONG x,
                                       LONG y)
{
    const CDib& plain = wb.m_dibPlain;
    const std::int64_t nIndex = PixelByteOffset(plain, x, y);
    BYTE nRotation = 0;
    if (nIndex < 0 || !wb.RotationAt(static_cast<LONG>(nIndex), nRotation))
        return {};
    char szText[200];
    std::snprintf(szText, sizeof szText,
                  "%s　%ld × %ld，8 位　(%ld, %ld) 第 %lld 字节：原图 0x%02X，密图 0x%02X，旋转："
                  "右移 %u 位",
                  lpszName, static_cast<long>(plain.m_nWidth), static_cast<long>(plain.m_nHeight),
                  static_cast<long>(x), static_cast<long>(y), static_cast<long long>(nIndex),
                  plain.m_lpBits[nIndex], wb.m_dibCipher.m_lpBits[nIndex], unsigned{nRotation});
    return szText;
}
