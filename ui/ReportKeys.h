// SPDX-License-Identifier: MIT
// The key search of the analysis report: with the last analysed pair the
// known-plaintext search, else with a cipher image the search on the cipher
// image alone; its result worded for the dialog.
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

// With neither an analysed pair nor a cipher image there is nothing to search.
bool CanSearchKey(const CCipherWorkbench& workbench, const CReportMemo& memo);
ReportKeySearch SearchReportKey(const CCipherWorkbench& workbench, const CReportMemo& memo);
