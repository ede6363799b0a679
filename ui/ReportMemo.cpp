// SPDX-License-Identifier: MIT
#include "ui/ReportMemo.h"

#include <algorithm>
#include <new>

#include "cipher/CipherWorkbench.h"
#include "ui/ReportPictures.h"

namespace
{
// The plain image before a break is kept this high at most.
constexpr int kKeptHeight = 256;
constexpr int kKeptWidth = 1024;
} // namespace

void RememberAnalysis(CReportMemo& memo, const CCipherWorkbench& workbench)
{
    try
    {
        if (auto pAnalysis = RecordLastAnalysis(workbench, true))
            memo.pAnalysis = std::move(pAnalysis);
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
        auto pThumb = std::make_unique<CDib>();
        const CDib& plain = workbench.GetPlainImage();
        if (HoldsImage(plain) &&
            MakeThumbnail(plain, std::min<LONG>(kKeptHeight, plain.m_nHeight), kKeptWidth, *pThumb))
            memo.pPlainBeforeBreak = std::move(pThumb);
    }
    memo.bBroken = true;
}
