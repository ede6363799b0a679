// SPDX-License-Identifier: MIT
// Saving the analysis report: the figures as a Markdown or plain-text file,
// and its pictures as PNG files beside it, named after it, with the metrics
// figure as SVG and PNG. Every file is
// written through the atomic save, so a failed save leaves old files as they
// were.
#pragma once

#include <array>
#include <string>

#include "ui/ReportText.h"

class CCipherWorkbench;
class CDib;
struct CReportMemo;

// Plain text for a name ending in ".txt" (in any case), Markdown otherwise.
bool IsPlainTextReport(const std::string& strPath);

// The picture files of a report saved at strPath: "NAME-plain.png" and so on
// beside it, for the pictures that hold an image; empty names for the rest.
ReportPictureFiles ReportPictureNames(const std::string& strPath,
                                      const std::array<CDib*, kReportImages>& images,
                                      const std::array<CDib, kReportHistograms>& histograms);

// What the report says once it has saved at strPath: the file, and the
// folder its pictures stand in.
std::string ReportSavedText(const std::string& strPath);

// Writes the pictures (the images at their own size, the histograms as
// shown), the metrics figure as "NAME-metrics.svg" and "NAME-metrics.png"
// where the report measures a pair, then the report. False, with the
// message to show in strWhy, when a file could not be written (a picture's
// own failure has been shown by the image already; strWhy is then empty).
bool SaveReport(const std::string& strPath, CCipherWorkbench& workbench, const CReportMemo& memo,
                const ReportFigures& figures, const std::string& strFound,
                std::array<CDib, kReportHistograms>& histograms, std::string& strWhy);
