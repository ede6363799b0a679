// SPDX-License-Identifier: MIT
// What the main window remembers between commands for the analysis report:
// the last analysis, with the pair it compared, and whether the plain image
// is what the last break made (with a thumbnail of the plain image it
// replaced).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "image/Dib.h"
#include "measure/MaskReport.h"

struct CReportMemo
{
    // What the last analysis found, with the pair it compared for the key
    // search; null before the first analysis.
    std::shared_ptr<const AnalysisRecord> pAnalysis;
    // The files that pair came from, as the report names them; empty where
    // an image was not opened from a file (a cipher image the workbench
    // made, a plain image a break made).
    std::string strAnalysedPlainFile;
    std::string strAnalysedCipherFile;
    // The workbench's plain image holds the image the last break made.
    bool bBroken = false;
    // The plain image as it stood before that break; null when there was none.
    std::unique_ptr<CDib> pPlainBeforeBreak;
};

class CCipherWorkbench;

// The four images the report and the viewer show, in the order plain,
// cipher, mask, broken: the plain image before the last break (and the
// workbench's plain image as the broken one), the mask once an analysis ran.
// Null where there is none.
std::array<CDib*, 4> ShownImages(CCipherWorkbench& workbench, const CReportMemo& memo);

// After an analysis: keeps what it found, when it ran.
void RememberAnalysis(CReportMemo& memo, const CCipherWorkbench& workbench);
// Before a break: keeps a copy of the plain image it is about to replace,
// when it will run, and notes that the plain image is then broken.
void RememberBreak(CReportMemo& memo, const CCipherWorkbench& workbench);
