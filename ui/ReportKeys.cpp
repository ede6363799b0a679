// SPDX-License-Identifier: MIT
#include "ui/ReportKeys.h"

#include "cipher/CipherWorkbench.h"
#include "cipher/KeyText.h"
#include "measure/FigureText.h"
#include "measure/KeySearch.h"
#include "ui/ReportMemo.h"

namespace
{
// Classes and keys listed at most; the dialog has room for a few lines.
constexpr std::size_t kListedClasses = 2;
constexpr std::size_t kListedScores = 2;

std::string ClassText(const KeyClass& c)
{
    std::string str = KeyText(c.keys.front(), KeyLanguage::Chinese);
    if (c.keys.size() > 1)
        str += " 等 " + std::to_string(c.keys.size()) + " 个";
    return str;
}

ReportKeySearch KnownPlainText(const KnownPlainResult& r)
{
    ReportKeySearch search;
    std::string& str = search.strText;
    str = "已知明文（最近一次分析的原图与密图），" + std::to_string(kKeyCount) +
          " 个密钥逐一试过：\n";
    switch (r.nOutcome)
    {
    case KnownPlainOutcome::NotAPair:
        str += "这两幅图象不是同一幅图象加密前后的一对。";
        return search;
    case KnownPlainOutcome::NoKey:
        str += "没有密钥能把原图变成密图。";
        return search;
    case KnownPlainOutcome::Decided:
        str += std::to_string(r.nKeys) + " 个密钥把原图逐字节变成密图，由 " +
               std::to_string(r.nDeciding) +
               " 个位置决定。\n结论：确定，它们对这样大小的图象加密完全相同。\n";
        break;
    case KnownPlainOutcome::Undecided:
        str += std::to_string(r.nKeys) +
               " 个密钥把原图逐字节变成密图。\n结论：不确定，图象太小或太单调，分不清 " +
               std::to_string(r.classes.size()) + " 类密钥。\n";
        break;
    }
    for (std::size_t i = 0; i < r.classes.size() && i < kListedClasses; ++i)
        str += "第 " + std::to_string(i + 1) + " 类：" + ClassText(r.classes[i]) + '\n';
    if (r.classes.size() > kListedClasses)
        str += "……共 " + std::to_string(r.classes.size()) + " 类\n";
    if (const FullKey* pBest = r.Best(); pBest != nullptr)
        search.best = *pBest;
    return search;
}

// "6–7", "0–3、9": byte positions, runs joined.
std::string BytesText(const std::vector<LONG>& bytes)
{
    std::string str;
    for (std::size_t i = 0; i < bytes.size();)
    {
        std::size_t j = i;
        while (j + 1 < bytes.size() && bytes[j + 1] == bytes[j] + 1)
            ++j;
        str += (str.empty() ? "" : "、") + std::to_string(bytes[i]) +
               (j > i ? "–" + std::to_string(bytes[j]) : "");
        i = j + 1;
    }
    return str;
}

// Why the verdict, as the search weighed it: on the pairs of neighbours
// where the runner-up decrypts differently, how much smoother the best is.
std::string RunnerUpText(const CipherOnlyResult& r)
{
    if (r.nDiffering == 0)
        return "原因：没有别的密钥把样本解密得不同。";
    std::string str =
        "原因：其次的密钥在 " + std::to_string(r.nDiffering) + " 对相邻像素上解密不同，\n那里";
    if (r.dBestOnDiffering > 0)
        str +=
            "最好的密钥平滑 " + FormatFixed(r.dRunnerUpOnDiffering / r.dBestOnDiffering, 1) + " 倍";
    else
        str += "最好的密钥相邻像素之差为 0";
    return str + "（" + FormatFixed(r.dBestOnDiffering, 2) + " 对 " +
           FormatFixed(r.dRunnerUpOnDiffering, 2) + "）。";
}

ReportKeySearch CipherOnlyText(const CipherOnlyResult& r)
{
    ReportKeySearch search;
    std::string& str = search.strText;
    str = "只有密图：" + std::to_string(kKeyCount) + " 个密钥各解密 " + std::to_string(r.nRows) +
          " 行，按相邻像素之差打分（越小越自然）：\n";
    if (r.best.empty() || r.nPairs == 0)
    {
        str += "没有可比较的相邻像素，没有突出的密钥。";
        return search;
    }
    for (std::size_t i = 0; i < r.best.size() && i < kListedScores; ++i)
        str += (i == 0 ? "最好 " : "其次 ") + FormatFixed(r.best[i].dScore, 2) + "：" +
               KeyText(r.best[i].key, KeyLanguage::Chinese) + '\n';
    str += "全部密钥的中位数 " + FormatFixed(r.dMedian, 2) + '\n';
    switch (r.nVerdict)
    {
    case CipherOnlyVerdict::StandsOut:
        str += "结论：最好的密钥明显突出。";
        search.best = r.best.front().key;
        break;
    case CipherOnlyVerdict::Uncertain:
        // The rest of the picture is recovered: the best key is offered.
        str += "结论：不确定：第 " + BytesText(r.uncertainBytes) + " 字节可能解错；其余字节 " +
               std::to_string(r.uncertainClass.size()) + " 个密钥解密相同。";
        search.best = r.best.front().key;
        break;
    case CipherOnlyVerdict::NoneStandsOut:
        if (r.nUnbeaten > 0 || r.bTooManyClose)
            str += "结论：没有突出的密钥（另有得分相近的密钥解密不同）。";
        else
            str += "结论：没有突出的密钥（图象像噪声）。";
        break;
    }
    str += '\n' + RunnerUpText(r);
    return search;
}
} // namespace

bool CanSearchKey(const CCipherWorkbench& workbench)
{
    return HoldsImage(workbench.GetCipherImage());
}

ReportKeySearch SearchReportKey(const CCipherWorkbench& workbench, const CReportMemo& memo)
{
    // The analysed pair only while the workbench still holds it: a key found
    // from an earlier pair would not decrypt the images held now.
    if (const AnalysisRecord* pAnalysis = memo.pAnalysis.get();
        pAnalysis != nullptr && HoldsAnalysedPair(workbench, *pAnalysis))
        return KnownPlainText(
            SearchKeyKnownPlain(pAnalysis->plain, pAnalysis->cipher, pAnalysis->nPixels));
    if (HoldsImage(workbench.GetCipherImage()))
        return CipherOnlyText(SearchKeyCipherOnly(workbench.GetCipherImage()));
    return {};
}
