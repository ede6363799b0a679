// SPDX-License-Identifier: MIT
#include "ui/ReportMemo.h"

#include <new>

#include "cipher/CipherWorkbench.h"

void RememberAnalysis(CReportMemo& memo, const CCipherWorkbench& workbench)
{
    try
    {
        if (auto pAnalysis = RecordLastAnalysis(workbench, true))
        {
            memo.pAnalysis = std::move(pAnalysis);
            // A broken plain image is the break's, not the file's.
            memo.strAnalysedPlainFile = memo.bBroken ? "" : workbench.GetImagePath();
            memo.strAnalysedCipherFile = workbench.GetCipherImagePath();
        }
    }
    catch (const std::bad_alloc&)
    {
        // Without room for the record the report knows of no analysis.
        memo.pAnalysis = nullptr;
    }
}

void RememberBreak(CReportMemo& memo, const CCipherWorkbench& workbench)
{
    if (!workbench.CanBreak())
        return;
    // After a break the plain image is a broken one: the one before it stays.
    if (!memo.bBroken)
    {
        memo.pPlainBeforeBreak.reset();
        // Whole, so that the viewer shows it pixel for pixel beside the broken one.
        auto pCopy = std::make_unique<CDib>();
        if (HoldsImage(workbench.GetPlainImage()))
        {
            pCopy->CopyFrom(workbench.GetPlainImage());
            if (HoldsImage(*pCopy))
                memo.pPlainBeforeBreak = std::move(pCopy);
        }
    }
    memo.bBroken = true;
}

std::array<CDib*, 4> ShownImages(CCipherWorkbench& workbench, const CReportMemo& memo)
{
    std::array<CDib*, 4> images = {
        memo.bBroken ? memo.pPlainBeforeBreak.get() : &workbench.m_dibPlain, &workbench.m_dibCipher,
        memo.pAnalysis != nullptr ? &workbench.m_dibMask : nullptr,
        memo.bBroken ? &workbench.m_dibPlain : nullptr};
    for (CDib*& pDib : images)
        if (pDib != nullptr && !HoldsImage(*pDib))
            pDib = nullptr;
    return images;
}
