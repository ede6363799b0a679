// SPDX-License-Identifier: MIT
// The key search of the analysis report: while the workbench still holds the
// last analysed pair, the known-plaintext search on it, else the search on
// the cipher image held now alone; its result worded for the dialog.
#pragma once

#include <optional>
#include <string>

#include "measure/KeySpace.h"

class CCipherWorkbench;
struct CReportMemo;

struct ReportKeySearch
{
    std::string strText;         // what the dialog shows, line by line
    std::optional<FullKey> best; // the key "使用此密钥" hands over, when one was found
};

// Without a cipher image there is nothing to search (an analysed pair held
// includes one).
bool CanSearchKey(const CCipherWorkbench& workbench);
ReportKeySearch SearchReportKey(const CCipherWorkbench& workbench, const CReportMemo& memo);
