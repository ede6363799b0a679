// SPDX-License-Identifier: MIT
// The figures of the analysis report as texts: each figure's name and one-line
// meaning, its value as the report dialog and the report file show it, and
// the report file itself (Markdown or plain text).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cipher/CipherKey.h"
#include "measure/AnalysisReport.h"
#include "measure/FigureCatalogue.h"

class CCipherWorkbench;
struct CReportMemo;

// The four images of the report, in the order of their frames.
enum ReportImage
{
    kReportPlain,
    kReportCipher,
    kReportMask,
    kReportBroken,
    kReportImages
};
// The two histograms.
enum ReportHistogram
{
    kReportHistPlain,
    kReportHistCipher,
    kReportHistograms
};

// The figures, in the order the report gives them.
enum ReportFigure
{
    kFigDetermined,
    kFigAmbiguous2,
    kFigAmbiguous4,
    kFigAmbiguous8,
    kFigRotatedBy0,
    kFigKeptFromEarlier,
    kFigBrokenRight,
    kFigEntropy,
    kFigCorrelationH,
    kFigCorrelationV,
    kFigCorrelationD,
    kFigNpcr,
    kFigUaci,
    kReportFigures
};

struct ReportFigureInfo
{
    Figure nFigure;  // its words, in the catalogue
    bool bAttack;    // a figure of the attack (else of the cipher)
    int nFirstId;    // the control of its value; nFirstId + 1 holds the
    bool bTwoValues; // cipher image's value where there are two
    const char* lpszName;
    const char* lpszMeaning; // null where the next figure's meaning covers it
};

constexpr ReportFigureInfo ReportFigureOf(Figure nFigure, int nFirstId, bool bTwoValues)
{
    const FigureWords words = FigureText(nFigure, KeyLanguage::Chinese);
    return {nFigure,         FigureEntryOf(nFigure).bAttack, nFirstId, bTwoValues, words.pszName,
            words.pszMeaning};
}

inline constexpr std::array<ReportFigureInfo, kReportFigures> kReportFigureInfo = {{
    ReportFigureOf(Figure::Determined, 1112, false),
    ReportFigureOf(Figure::FitsTwo, 1113, false),
    ReportFigureOf(Figure::FitsFour, 1114, false),
    ReportFigureOf(Figure::FitsAll, 1115, false),
    ReportFigureOf(Figure::RotatedBy0, 1116, false),
    ReportFigureOf(Figure::KeptFromEarlier, 1118, false),
    ReportFigureOf(Figure::BrokenRight, 1117, false),
    ReportFigureOf(Figure::Entropy, 1120, true),
    ReportFigureOf(Figure::CorrelationH, 1122, true),
    ReportFigureOf(Figure::CorrelationV, 1124, true),
    ReportFigureOf(Figure::CorrelationD, 1126, true),
    ReportFigureOf(Figure::Npcr, 1128, false),
    ReportFigureOf(Figure::Uaci, 1129, false),
}};

// An attack figure's meaning stands in the control of its value's id plus
// this, so that the report can word it for the pair.
inline constexpr int kAttackMeaningOffset = 40;

// Why the cipher fails NPCR and UACI.
inline constexpr const char* kNoDiffusion = NoDiffusionText(KeyLanguage::Chinese);

// The captions of the images and histograms.
inline constexpr std::array<const char*, kReportImages> kReportImageCaptions = {
    "原图", "密图", "掩模图像", "破解图象"};
inline constexpr std::array<const char*, kReportHistograms> kReportHistogramCaptions = {
    "原图的直方图", "密图的直方图"};

// What the report shows, as texts: the summary lines and each figure's values
// (plain and cipher image for the figures with two). Empty texts where there
// is no figure.
struct ReportFigures
{
    std::string strKeyLine;
    std::string strAttack; // what the last analysis compared, or that there was none
    // The pair it compared (files and size), and whether the images held now
    // are still that pair; empty before an analysis.
    std::string strPair;
    // Each figure's meaning: kReportFigureInfo's, unless the pair says otherwise.
    std::array<std::string, kReportFigures> meanings;
    // The headings of the cipher figures' two columns: the images measured.
    std::array<std::string, 2> columns = {"原图", "密图"};
    // The histograms' captions: of the same images.
    std::array<std::string, kReportHistograms> histogramCaptions = {kReportHistogramCaptions[0],
                                                                    kReportHistogramCaptions[1]};
    std::string strMeasured; // which images the cipher's figures are of, or why none
    std::array<std::array<std::string, 2>, kReportFigures> values;
    // Why NPCR or UACI fails, where one does.
    std::string strNoDiffusion;
    // The level counts of the plain and cipher images, where they are measured.
    std::array<std::optional<std::array<std::uint64_t, 256>>, kReportHistograms> histograms;
    // The numbers these texts word, for the pictures drawn of them.
    AnalysisReport measured;
};

// Words what was measured of the workbench's state.
ReportFigures WordReport(AnalysisReport measured, const CCipherWorkbench& workbench,
                         const CReportMemo& memo);
// Measures the workbench's state once and words it: the window's one call
// of the measures.
ReportFigures MeasureReport(const CCipherWorkbench& workbench, const CReportMemo& memo);

// The names of the picture files of a report, empty where there is no picture.
struct ReportPictureFiles
{
    std::array<std::string, 4> images;
    std::array<std::string, 2> histograms;
};

// The report file: Markdown (with the pictures linked) or plain text.
std::string ReportFileText(const ReportFigures& figures, const std::string& strFound,
                           const ReportPictureFiles& pictures, bool bMarkdown);
