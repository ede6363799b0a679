// SPDX-License-Identifier: MIT
#include "ui/ReportMemo.h"

#include <algorithm>
#include <new>

#include "cipher/CipherWorkbench.h"
#include "ui/ReportPictures.h"

namespace
{
bool HoldsImage(const CDib& dib)
{
    return dib.m_lpBuf != nullptr && dib.m_lpBits != nullptr;
}

// The plain image before a break is kept this high at most.
constexpr int kKeptHeight = 256;
constexpr int kKeptWidth = 1024;
} // namespace

void RememberAnalysis(CReportMemo& memo, const CCipherWorkbench& workbench)
{
    if (!HoldsImage(workbench.m_dibPlain) || !HoldsImage(workbench.m_dibCipher) ||
        workbench.m_lpMask == nullptr)
        return;
    try
    {
        const std::size_t n = std::min<std::size_t>(
            {static_cast<std::size_t>(std::max<LONG>(workbench.m_nPixels, 0)),
             workbench.m_dibPlain.m_nImageBytes, workbench.m_dibCipher.m_nImageBytes});
        memo.analysedPlain.assign(workbench.m_dibPlain.m_lpBits, workbench.m_dibPlain.m_lpBits + n);
        memo.analysedCipher.assign(workbench.m_dibCipher.m_lpBits,
                                   workbench.m_dibCipher.m_lpBits + n);
        memo.nAnalysedPixels = workbench.m_nPixels;
        memo.bAnalysed = true;
    }
    catch (const std::bad_alloc&)
    {
        // The report then knows of no analysis; the workbench says out of memory itself.
        memo.analysedPlain = {};
        memo.analysedCipher = {};
        memo.bAnalysed = false;
    }
}

void RememberBreak(CReportMemo& memo, const CCipherWorkbench& workbench)
{
    if (!HoldsImage(workbench.m_dibCipher) || workbench.m_lpMask == nullptr)
        return;
    // After a break the plain image is a broken one: the one before it stays.
    if (!memo.bBroken)
    {
        memo.pPlainBeforeBreak.reset();
        auto pThumb = std::make_unique<CDib>();
        if (HoldsImage(workbench.m_dibPlain) &&
            MakeThumbnail(workbench.m_dibPlain,
                          std::min<LONG>(kKeptHeight, workbench.m_dibPlain.m_nHeight), kKeptWidth,
                          *pThumb))
            memo.pPlainBeforeBreak = std::move(pThumb);
    }
    memo.bBroken = true;
}
