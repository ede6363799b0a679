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
    bool bAttack;    // a figure of the attack (else of the cipher)
    int nFirstId;    // the control of its value; nFirstId + 1 holds the
    bool bTwoValues; // cipher image's value where there are two
    const char* lpszName;
    const char* lpszMeaning; // null where the next figure's meaning covers it
};

inline constexpr std::array<ReportFigureInfo, kReportFigures> kReportFigureInfo = {{
    {true, 1112, false, "已确定", "只有一个旋转量与明文字节相符：掩模项就是密钥的旋转量"},
    {true, 1113, false, "不确定：2 个旋转量相符",
     "明文字节 0x11、0x22 … 0xEE：旋转 j 与 j + 4 位得到同一字节"},
    {true, 1114, false, "不确定：4 个旋转量相符",
     "明文字节 0x55 或 0xAA：每隔一个旋转量都得到同一字节"},
    {true, 1115, false, "不确定：8 个旋转量都相符", "明文字节 0x00 或 0xFF：任何旋转都不改变它"},
    {true, 1116, false, "旋转了 0 位",
     "Alpha + Beta = 8 且下一密钥位为 1：1 到 7 位都还原不出，掩模无项"},
    {true, 1118, false, "保留的旧掩模项", "这次没有相符的旋转量，之前一次分析写下的掩模项还在"},
    {true, 1117, false, "破解图象确定正确", "掩模已确定之处的字节（密图用同一密钥加密时）"},
    {false, 1120, true, "熵（比特/像素）", "直方图的香农熵；256 级灰度最多为 8"},
    {false, 1122, true, "相邻相关系数：水平", nullptr},
    {false, 1124, true, "相邻相关系数：垂直", nullptr},
    {false, 1126, true, "相邻相关系数：对角",
     "像素与右、下、右下邻点的相关系数；照片近 1，好密图近 0"},
    {false, 1128, false, "NPCR", "原图改一个像素，两幅密图不同像素的比例；好密码约 99.61 %"},
    {false, 1129, false, "UACI", "两幅密图灰度差的平均占 255 的比例；好密码约 33.46 %"},
}};

// An attack figure's meaning stands in the control of its value's id plus
// this, so that the report can word it for the pair.
inline constexpr int kAttackMeaningOffset = 40;

// The attack figures' meanings where the pair was never encrypted, or is no
// pair at all: neither the key nor its rotations explain them there.
inline constexpr const char* kDeterminedNothingEncrypted = "什么也没有加密：没有位置能确定旋转量";
inline constexpr const char* kDeterminedNoPair = "只有一个旋转量相符，但这不是一对：只是巧合";
inline constexpr const char* kRotatedBy0NothingEncrypted =
    "什么也没有加密：1 到 7 位都还原不出，掩模无项";
inline constexpr const char* kRotatedBy0NoPair = "密图字节碰巧与明文字节相同：掩模无项";

// Why the cipher fails NPCR and UACI.
inline constexpr const char* kNoDiffusion = "原因：每次旋转只动本字节，密码没有扩散";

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
    std::string strMeasured; // which images the cipher's figures are of, or why none
    std::array<std::array<std::string, 2>, kReportFigures> values;
    // Why NPCR or UACI fails, where one does.
    std::string strNoDiffusion;
    // The level counts of the plain and cipher images, where they are measured.
    std::array<std::optional<std::array<std::uint64_t, 256>>, kReportHistograms> histograms;
};

// Measures the workbench's state as the report shows it.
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

// The captions of the images and histograms.
inline constexpr std::array<const char*, kReportImages> kReportImageCaptions = {
    "原图", "密图", "掩模图像", "破解图象"};
inline constexpr std::array<const char*, kReportHistograms> kReportHistogramCaptions = {
    "原图的直方图", "密图的直方图"};
