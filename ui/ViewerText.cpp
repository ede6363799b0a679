// SPDX-License-Identifier: MIT
#include "ui/ViewerText.h"

#include <cstdio>

#include "cipher/CipherWorkbench.h"
#include "image/Dib.h"
#include "image/PixelOffset.h"
#include "platform/core/Utf8Path.h"

namespace
{
// The byte of an image at an index, as "0x4F", or "-" where it has none.
std::string ByteText(const CDib* pDib, std::int64_t nIndex)
{
    if (pDib == nullptr || pDib->m_lpBuf == nullptr || nIndex < 0 ||
        nIndex >= static_cast<std::int64_t>(pDib->m_nImageBytes))
        return "-";
    char szByte[8];
    std::snprintf(szByte, sizeof szByte, "0x%02X", pDib->m_lpBits[nIndex]);
    return szByte;
}
} // namespace

std::string ViewerStatusText(const CCipherWorkbench& workbench, const CDib* pShown,
                             const CDib* pPlain, const CDib* pCipher,
                             const std::optional<CPoint>& point)
{
    if (pShown == nullptr || pShown->m_lpBuf == nullptr)
        return "没有图象";
    std::string strText;
    if (const std::string strName = platform::FileNameOf(workbench.GetImagePath());
        !strName.empty())
        strText = strName + "　";
    strText += std::to_string(pShown->m_nWidth) + " × " + std::to_string(pShown->m_nHeight) + "，" +
               std::to_string(pShown->m_nBitCount) + " 位";
    if (!point)
        return strText;
    const std::int64_t nIndex = PixelByteOffset(*pShown, point->x, point->y);
    strText += "　(" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")";
    if (nIndex < 0)
        return strText;
    strText += " 第 " + std::to_string(nIndex) + " 字节：原图 " + ByteText(pPlain, nIndex) +
               "，密图 " + ByteText(pCipher, nIndex);
    BYTE nRotation = 0;
    if (nIndex <= 0x7FFFFFFF && workbench.RotationAt(static_cast<LONG>(nIndex), nRotation))
        strText += "，旋转：右移 " + std::to_string(nRotation) + " 位";
    return strText;
}
