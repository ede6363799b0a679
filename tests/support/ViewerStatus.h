// SPDX-License-Identifier: MIT
// The status line the viewer must show for an 8-bit image's pixel under the
// cursor, worked out from the workbench's images and key, and what a status
// line says of its pixel byte, for the window tests of both back ends.
#pragma once

#include <cstdio>
#include <string>

#include "cipher/CipherWorkbench.h"
#include "image/PixelOffset.h"

// "NAME　W × H，8 位　(x, y) 第 i 字节：原图 0x..，密图 0x..，密钥：右移 r 位"
// for a cipher image the workbench made with the key held; empty when the
// key stream does not reach the pixel.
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
                  "%s　%ld × %ld，8 位　(%ld, %ld) 第 %lld 字节：原图 0x%02X，密图 0x%02X，密钥："
                  "右移 %u 位",
                  lpszName, static_cast<long>(plain.m_nWidth), static_cast<long>(plain.m_nHeight),
                  static_cast<long>(x), static_cast<long>(y), static_cast<long long>(nIndex),
                  plain.m_lpBits[nIndex], wb.m_dibCipher.m_lpBits[nIndex], unsigned{nRotation});
    return szText;
}

// What a status line says of its pixel byte: the plain and cipher bytes, and
// the rotation with where it comes from ("掩模" or "密钥"), -1 and empty
// where it says none.
struct StatusReading
{
    int nPlain = -1;
    int nCipher = -1;
    std::string strSource;
    int nRotation = -1;
};

inline StatusReading ReadStatus(const std::string& strStatus)
{
    StatusReading reading;
    const auto number = [&](const std::string& strBefore, const char* lpszFormat)
    {
        const std::size_t nAt = strStatus.find(strBefore);
        unsigned nValue = 0;
        if (nAt == std::string::npos ||
            std::sscanf(strStatus.c_str() + nAt + strBefore.size(), lpszFormat, &nValue) != 1)
            return -1;
        return static_cast<int>(nValue);
    };
    reading.nPlain = number("原图 0x", "%2x");
    reading.nCipher = number("密图 0x", "%2x");
    for (const char* lpszSource : {"掩模", "密钥"})
        if (const int nRotation = number(std::string("，") + lpszSource + "：右移 ", "%u");
            nRotation >= 0)
        {
            reading.strSource = lpszSource;
            reading.nRotation = nRotation;
        }
    return reading;
}
