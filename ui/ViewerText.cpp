// SPDX-License-Identifier: MIT
#include "ui/ViewerText.h"

#include <cstdio>

#include "cipher/CipherWorkbench.h"
#include "cipher/RotationCipher.h"
#include "image/Dib.h"
#include "image/PixelOffset.h"
#include "measure/MaskReport.h"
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

std::string ViewerStatusText(const CCipherWorkbench& workbench, bool bMaskOfPairHeld,
                             const CDib* pShown, const CDib* pPlain, const CDib* pCipher,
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
    const RotationReading reading = ReadRotation(workbench, bMaskOfPairHeld, nIndex);
    if (reading.nSource == RotationSource::None)
        return strText;
    // The reading is of the workbench's pair; a plain image kept from before
    // a break is another image, which it describes only where it fits.
    if (pPlain != &workbench.GetPlainImage() &&
        (ByteText(pPlain, nIndex) == "-" || ByteText(pCipher, nIndex) == "-" ||
         RotateByte(pPlain->m_lpBits[nIndex], 0, reading.nRotation) != pCipher->m_lpBits[nIndex]))
        return strText;
    strText += std::string(reading.nSource == RotationSource::Mask ? "，掩模" : "，密钥") +
               "：右移 " + std::to_string(reading.nRotation) + " 位";
    return strText;
}
