// SPDX-License-Identifier: MIT
#include "ui/ReportText.h"

#include <algorithm>
#include <new>
#include <sstream>

#include "cipher/CipherWorkbench.h"
#include "measure/FigureText.h"
#include "platform/core/Utf8Path.h"
#include "ui/ReportMemo.h"

namespace
{
constexpr const char* kNoMemory = "内存不足，这些数字没有算出。";

std::string SizeText(const AnalysisReport& measured)
{
    return std::to_string(measured.nWidth) + " × " + std::to_string(measured.nHeight) + "，" +
           std::to_string(measured.nBitCount) + " 位";
}

// A count with its share of the whole, as the report command gives them.
std::string CountText(std::uint64_t nCount, std::uint64_t nWhole)
{
    return std::to_string(nCount) + "（" + FormatShare(nCount, nWhole) + "）";
}

std::string Verdict(bool bPasses)
{
    return bPasses ? "通过" : "未通过";
}

// "分析的一对（256 × 256，8 位）：原图 p1.bmp，" and "密图 c1.bmp。", then,
// when the images held now are another pair, a line that says so.
std::string PairText(const AnalysisReport& measured, const CReportMemo& memo)
{
    const AnalysisRecord& record = *measured.pAnalysis;
    const auto named =
        [](std::string strImage, const std::string& strFile, const char* lpszWithoutFile)
    {
        if (strFile.empty())
            return strImage.append(lpszWithoutFile);
        return strImage.append(" ").append(platform::FileNameOf(strFile));
    };
    // A line each, as the dialog has room for them.
    std::string str = "分析的一对（" + std::to_string(record.nWidth) + " × " +
                      std::to_string(record.nHeight) + "，" + std::to_string(record.nBitCount) +
                      " 位）：";
    str.append(named("原图", memo.strAnalysedPlainFile, "（不是打开的文件）"))
        .append("，\n")
        .append(named("密图", memo.strAnalysedCipherFile, "（本程序加密所得）"))
        .append("。");
    if (!measured.bPairHeld)
        str += "\n现在的原图与密图已不是这一对（之后打开、加密、解密或破解过）。";
    return str;
}

void WordAttack(const AnalysisReport& measured, const CReportMemo& memo, ReportFigures& figures)
{
    if (measured.pAnalysis == nullptr)
    {
        figures.strAttack = "还没有做过“密码分析”。";
        return;
    }
    const AnalysisRecord& record = *measured.pAnalysis;
    const std::uint64_t n = record.nAnalysed;
    // Bytes that are no rotation of their plain byte: the images were no pair.
    const std::string strUnrelated =
        record.nUnrelated != 0 ? "，" + std::to_string(record.nUnrelated) + " 个不是旋转" : "";
    // The verdict first, where the pair is none that the key explains.
    std::string strVerdict;
    const PairClass nClass = ClassifyPair(record);
    switch (nClass)
    {
    case PairClass::NothingEncrypted:
        // Not the key's rotations by 0 (Alpha + Beta = 8): the pair was never encrypted.
        strVerdict = "结论：密图与原图处处相同，什么也没有加密。\n";
        break;
    case PairClass::NoPair:
        strVerdict = "结论：大多数位置不是旋转，这两幅图象不是加密前后的一对。\n";
        break;
    case PairClass::Encrypted:
        break;
    }
    for (const ReportFigure f : {kFigDetermined, kFigRotatedBy0})
        figures.meanings[f] =
            FigureText(kReportFigureInfo[f].nFigure, KeyLanguage::Chinese, nClass).pszMeaning;
    figures.strAttack = strVerdict + "最近一次“密码分析”比较了 " + std::to_string(n) + " 个位置" +
                        strUnrelated + "：";
    figures.strPair = PairText(measured, memo);
    figures.values[kFigDetermined][0] = CountText(record.nDetermined, n);
    figures.values[kFigAmbiguous2][0] = CountText(record.nFitsTwo, n);
    figures.values[kFigAmbiguous4][0] = CountText(record.nFitsFour, n);
    figures.values[kFigAmbiguous8][0] = CountText(record.nFitsAll, n);
    figures.values[kFigRotatedBy0][0] = CountText(record.nUnchanged, n);
    figures.values[kFigKeptFromEarlier][0] = CountText(record.nKeptFromEarlier, n);
    if (measured.nBrokenRight)
        figures.values[kFigBrokenRight][0] =
            CountText(*measured.nBrokenRight, measured.nBrokenWhole);
}

// Entropy and correlation of one image, in the column of the image.
void WordImageFigures(const std::optional<ImageFigures>& measured, std::size_t nColumn,
                      ReportFigures& figures)
{
    if (!measured)
        return;
    figures.values[kFigEntropy][nColumn] = FormatFixed(measured->dEntropy, 4);
    const ReportFigure correlations[] = {kFigCorrelationH, kFigCorrelationV, kFigCorrelationD};
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        figures.values[correlations[d]][nColumn] =
            measured->correlation[d] ? FormatFixed(*measured->correlation[d], 4) : "无";
    figures.histograms[nColumn] = measured->histogram;
}

void WordCipher(const AnalysisReport& measured, ReportFigures& figures)
{
    switch (measured.nCipher)
    {
    case AnalysisReport::Cipher::NotMeasured:
        return;
    case AnalysisReport::Cipher::NoImages:
        figures.strMeasured = "还没有打开图象。";
        return;
    case AnalysisReport::Cipher::NotGrey:
        figures.strMeasured = "这些度量只用于 8 位灰度图象（原图 " + SizeText(measured) + "）。";
        return;
    case AnalysisReport::Cipher::OutOfMemory:
        figures.strMeasured = kNoMemory;
        return;
    case AnalysisReport::Cipher::Measured:
        break;
    }
    // After a break the workbench's plain image is the broken one.
    figures.strMeasured = std::string(measured.bBroken ? "破解图象与密图，" : "原图与密图，") +
                          SizeText(measured) + "：";
    figures.columns[0] = measured.bBroken ? "破解图象" : "原图";
    figures.histogramCaptions[kReportHistPlain] = figures.columns[0] + "的直方图";
    WordImageFigures(measured.cipher.plain, kReportHistPlain, figures);
    WordImageFigures(measured.cipher.cipher, kReportHistCipher, figures);
    // The plain image and a copy with one pixel changed, both encrypted with
    // the workbench's key.
    const auto& change = measured.cipher.change;
    if (!change)
        return;
    const DifferentialMeasures& measures = change->measures;
    figures.values[kFigNpcr][0] = FormatFixedNonZero(measures.dNpcr, 4) + " %（" +
                                  std::to_string(measures.nDiffering) + " 个像素不同），临界值 " +
                                  FormatFixed(change->critical.dNpcr, 4) + " %，" +
                                  Verdict(change->bNpcrPasses);
    figures.values[kFigUaci][0] = FormatFixed(change->measures.dUaci, 4) + " %，临界值 " +
                                  FormatFixed(change->critical.dUaciLow, 4) + " .. " +
                                  FormatFixed(change->critical.dUaciHigh, 4) + " %，" +
                                  Verdict(change->bUaciPasses);
    if (!change->bNpcrPasses || !change->bUaciPasses)
        figures.strNoDiffusion = kNoDiffusion;
}
} // namespace

ReportFigures WordReport(AnalysisReport measured, const CCipherWorkbench& workbench,
                         const CReportMemo& memo)
{
    ReportFigures figures;
    figures.strKeyLine = workbench.GetKeyInfo();
    for (int f = 0; f < kReportFigures; ++f)
        if (kReportFigureInfo[f].lpszMeaning != nullptr)
            figures.meanings[f] = kReportFigureInfo[f].lpszMeaning;
    try
    {
        WordAttack(measured, memo, figures);
    }
    catch (const std::bad_alloc&)
    {
        for (int f = 0; f < kFigEntropy; ++f)
            figures.values[f] = {};
        figures.strAttack = kNoMemory;
    }
    try
    {
        WordCipher(measured, figures);
    }
    catch (const std::bad_alloc&)
    {
        for (int f = kFigEntropy; f < kReportFigures; ++f)
            figures.values[f] = {};
        figures.histograms = {};
        figures.strNoDiffusion.clear();
        figures.strMeasured = kNoMemory;
    }
    figures.measured = std::move(measured);
    return figures;
}

ReportFigures MeasureReport(const CCipherWorkbench& workbench, const CReportMemo& memo)
{
    return WordReport(MeasureAnalysisReport(workbench, memo.pAnalysis, memo.bBroken), workbench,
                      memo);
}

std::string ReportFileText(const ReportFigures& figures, const std::string& strFound,
                           const ReportPictureFiles& pictures, bool bMarkdown)
{
    std::ostringstream os;
    auto heading = [&](const char* lpszTitle, int nLevel)
    {
        if (bMarkdown)
            os << std::string(static_cast<std::size_t>(nLevel), '#') << ' ' << lpszTitle << "\n\n";
        else
            os << lpszTitle << '\n' << (nLevel == 1 ? "====" : "----") << "\n\n";
    };
    auto picture = [&](const std::string& strCaption, const std::string& strFile)
    {
        if (strFile.empty())
            os << (bMarkdown ? "- " : "  ") << strCaption << "：无\n";
        else if (bMarkdown)
            os << "![" << strCaption << "](" << strFile << ")\n";
        else
            os << "  " << strCaption << "：" << strFile << '\n';
    };
    auto figureRows = [&](bool bAttack)
    {
        if (bMarkdown)
            os << (bAttack ? "| 数字 | 值 | 含义 |\n|---|---|---|\n"
                           : "| 数字 | " + figures.columns[0] + " | " + figures.columns[1] +
                                 " | 含义 |\n|---|---|---|---|\n");
        for (int f = 0; f < kReportFigures; ++f)
        {
            const ReportFigureInfo& info = kReportFigureInfo[f];
            if (info.bAttack != bAttack)
                continue;
            const std::string& strMeaning = figures.meanings[f];
            std::string strValue = figures.values[f][0];
            if (bMarkdown)
            {
                os << "| " << info.lpszName << " | " << strValue;
                if (!bAttack)
                    os << " | " << (info.bTwoValues ? figures.values[f][1] : "");
                os << " | " << strMeaning << " |\n";
                continue;
            }
            if (info.bTwoValues)
                strValue = figures.columns[0] + " " + strValue + "，" + figures.columns[1] + " " +
                           figures.values[f][1];
            os << "  " << info.lpszName << "：" << strValue << '\n';
            if (!strMeaning.empty())
                os << "      " << strMeaning << '\n';
        }
        os << '\n';
    };

    heading("密码分析报告", 1);
    os << figures.strKeyLine << "\n\n";
    heading("四幅图象", 2);
    for (int i = 0; i < kReportImages; ++i)
        picture(kReportImageCaptions[i], pictures.images[i]);
    os << '\n';
    heading("攻击的结果", 2);
    os << figures.strAttack << "\n\n";
    if (!figures.strPair.empty())
        os << figures.strPair << "\n\n";
    if (!figures.values[kFigDetermined][0].empty())
        figureRows(true);
    heading("密码的统计特性", 2);
    os << figures.strMeasured << "\n\n";
    if (!figures.values[kFigEntropy][0].empty())
        figureRows(false);
    if (!figures.strNoDiffusion.empty())
        os << figures.strNoDiffusion << "\n\n";
    heading("直方图", 2);
    for (int i = 0; i < kReportHistograms; ++i)
        picture(figures.histogramCaptions[i], pictures.histograms[i]);
    os << '\n';
    heading("密钥搜索", 2);
    os << (strFound.empty() ? std::string("没有搜索密钥。") : strFound) << '\n';
    return os.str();
}
