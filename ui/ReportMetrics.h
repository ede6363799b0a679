// SPDX-License-Identifier: MIT
// The metrics figure that a saved report keeps beside its pictures: the one
// vorn-cli's metrics command draws, of the pair the report measures (the
// workbench's plain and cipher images, both 8-bit grey), naming the picture
// files the report saved them as and the workbench's key as given. So
// "vorn-cli key ALPHA BETA X0 [mode ...] metrics PLAIN CIPHER --svg FILE",
// run beside the report, writes the same document.
#pragma once

#include <optional>
#include <string>

#include "figure/PlotCanvas.h"
#include "measure/AnalysisReport.h"

class CCipherWorkbench;

struct ReportMetricsFigure
{
    std::string strSvg;
    PlotCanvas picture; // kMetricsFigureUnit pixels a unit, as --png draws it
};

// Draws the figures measured already of the workbench's pair. Nothing where
// there is no such pair, or no memory to draw it.
std::optional<ReportMetricsFigure> DrawReportMetrics(const CCipherWorkbench& workbench,
                                                     const AnalysisReport& measured,
                                                     const std::string& strPlainFile,
                                                     const std::string& strCipherFile);
