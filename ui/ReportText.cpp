// SPDX-License-Identifier: MIT
#include "ui/ReportText.h"

#include <sstream>

#include "cipher/CipherWorkbench.h"
#include "ui/ReportMemo.h"

namespace
{
bool HoldsImage(const CDib& dib)
{
    return dib.m_lpBuf != nullptr && dib.m_lpBits != nullptr;
}

std::string SizeText(const CDib& dib)
{
    return std::to_string(dib.m_nWidth) + " × " + std::to_string(dib.m_nHeight) + "，" +
           std::to_string(dib.m_nBitCount) + " 位";
}

void MeasureAttack(const CCipherWorkbench&, const CReportMemo& memo, ReportFigures& figures)
{
    if (!memo.bAnalysed)
    {
        figures.strAttack = "还没有做过“密码分析”。";
        return;
    }
    figures.strAttack =
        "最近一次“密码分析”比较了 " + std::to_string(memo.analysedPlain.size()) + " 个位置：";
}

void MeasureCipher(const CCipherWorkbench& workbench, ReportFigures& figures)
{
    const CDib& plain = workbench.m_dibPlain;
    const CDib& cipher = workbench.m_dibCipher;
    if (!HoldsImage(plain) || !HoldsImage(cipher))
    {
        figures.strMeasured = "还没有打开图象。";
        return;
    }
    if (plain.m_nBitCount != 8 || cipher.m_nBitCount != 8)
    {
        figures.strMeasured = "这些度量只用于 8 位灰度图象（原图 " + SizeText(plain) + "）。";
        return;
    }
    figures.strMeasured = "原图与密图，" + SizeText(plain) + "：";
}
} // namespace

ReportFigures MeasureReport(const CCipherWorkbench& workbench, const CReportMemo& memo)
{
    ReportFigures figures;
    figures.strKeyLine = workbench.GetKeyInfo();
    MeasureAttack(workbench, memo, figures);
    MeasureCipher(workbench, figures);
    return figures;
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
    auto picture = [&](const char* lpszCaption, const std::string& strFile)
    {
        if (strFile.empty())
            os << (bMarkdown ? "- " : "  ") << lpszCaption << "：无\n";
        else if (bMarkdown)
            os << "![" << lpszCaption << "](" << strFile << ")\n";
        else
            os << "  " << lpszCaption << "：" << strFile << '\n';
    };
    auto figureRows = [&](bool bAttack)
    {
        if (bMarkdown)
            os << (bAttack ? "| 数字 | 值 | 含义 |\n|---|---|---|\n"
                           : "| 数字 | 原图 | 密图 | 含义 |\n|---|---|---|---|\n");
        for (int f = 0; f < kReportFigures; ++f)
        {
            const ReportFigureInfo& info = kReportFigureInfo[f];
            if (info.bAttack != bAttack)
                continue;
            const std::string strMeaning = info.lpszMeaning != nullptr ? info.lpszMeaning : "";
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
                strValue = "原图 " + strValue + "，密图 " + figures.values[f][1];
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
    if (!figures.values[kFigDetermined][0].empty())
        figureRows(true);
    heading("密码的统计特性", 2);
    os << figures.strMeasured << "\n\n";
    if (!figures.values[kFigEntropy][0].empty())
        figureRows(false);
    heading("直方图", 2);
    for (int i = 0; i < kReportHistograms; ++i)
        picture(kReportHistogramCaptions[i], pictures.histograms[i]);
    os << '\n';
    heading("密钥搜索", 2);
    os << (strFound.empty() ? std::string("没有搜索密钥。") : strFound) << '\n';
    return os.str();
}
