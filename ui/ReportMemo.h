// SPDX-License-Identifier: MIT
// What the main window remembers between commands for the analysis report
// and the viewer: whether the plain image is what the last break made, with
// the plain image it replaced. The last analysis is the workbench's own.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "image/Dib.h"

struct CReportMemo
{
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

// Before a break: keeps a copy of the plain image it is about to replace,
// when it will run, and notes that the plain image is then broken.
void RememberBreak(CReportMemo& memo, const CCipherWorkbench& workbench);
