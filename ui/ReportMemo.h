// SPDX-License-Identifier: MIT
// What the main window remembers between commands for the analysis report:
// the bytes the last analysis compared, and whether the plain image is what
// the last break made (with a thumbnail of the plain image it replaced).
#pragma once

#include <memory>
#include <vector>

#include "image/Dib.h"
#include "platform/core/Types.h"

struct CReportMemo
{
    // The first bytes of the plain and cipher images that the last analysis
    // compared; bAnalysed is false before the first analysis.
    bool bAnalysed = false;
    LONG nAnalysedPixels = 0; // the pixel count (key bits) the workbench held then
    std::vector<BYTE> analysedPlain;
    std::vector<BYTE> analysedCipher;
    // The workbench's plain image holds the image the last break made.
    bool bBroken = false;
    // The plain image as it stood before that break, as a thumbnail; null
    // when there was none.
    std::unique_ptr<CDib> pPlainBeforeBreak;
};

class CCipherWorkbench;

// Before an analysis: keeps the pair it is about to compare, when it will run.
void RememberAnalysis(CReportMemo& memo, const CCipherWorkbench& workbench);
// Before a break: keeps a thumbnail of the plain image it is about to
// replace, when it will run, and notes that the plain image is then broken.
void RememberBreak(CReportMemo& memo, const CCipherWorkbench& workbench);
