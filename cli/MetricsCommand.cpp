// SPDX-License-Identifier: MIT
// metrics PLAIN CIPHER [--csv FILE] [--png FILE] [--svg FILE]: the standard
// measures of an image cipher, each with a line on what it means, and their
// figure.
#include <algorithm>
#include <iomanip>

#include "cipher/CipherWorkbench.h"
#include "cipher/KeyText.h"
#include "cli/CsvTable.h"
#include "cli/FileStatus.h"
#include "cli/MeasureCommands.h"
#include "figure/HistogramPlot.h"
#include "figure/MetricsPlot.h"
#include "figure/PngFile.h"
#include "measure/AnalysisReport.h"
#include "measure/CipherMetrics.h"
#include "measure/DifferentialMeasures.h"
#include "measure/Distributions.h"
#include "measure/FigureCatalogue.h"
#include "measure/FigureText.h"
#include "measure/GreyImage.h"
#include "measure/OnePixelChange.h"

namespace
{
constexpr double kAlpha = 0.05;

struct MeasuredImage
{
    std::string strPath;
    CDib dib;
    GreyImage image;
    ImageFigures figures;
};

bool LoadGrey(CCliRun& run, const std::string& strPath, MeasuredImage& measured)
{
    measured.strPath = strPath;
    if (!LoadMeasuredImage(run, strPath, measured.dib))
        return false;
    std::string strWhy;
    if (!GreyImageFromDib(measured.dib, measured.image, strWhy))
        return run.Refuse(strPath, strWhy + "; the measures are for 8-bit grey images");
    return true;
}

// A figure of both images on one line, and what it means on the next.
struct FigureRow
{
    std::string strName;
    std::string strPlain;
    std::string strCipher;
    std::string strMeaning;
};
void ImageFigureRows(CsvTable& csv, const char* pszImage, const ImageFigures& figures)
{
    auto add = [&](Figure nFigure, std::string strValue) {
        csv.AddRow({FigureEntryOf(nFigure).pszId, pszImage, "", std::move(strValue)});
    };
    add(Figure::Entropy, FormatFixed(figures.dEntropy, 6));
    add(Figure::LocalEntropy,
        figures.localEntropy ? FormatFixed(figures.localEntropy->dMean, 6) : "none");
    add(Figure::ChiSquare, FormatFixed(figures.chiSquare, 4));
    const Figure correlations[] = {Figure::CorrelationH, Figure::CorrelationV,
                                   Figure::CorrelationD};
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        add(correlations[d], FormatFixed(figures.correlation[d], 6));
}

void PrintImageFigures(std::ostream& os, const MeasuredImage& plain, const MeasuredImage& cipher)
{
    const ImageFigures& p = plain.figures;
    const ImageFigures& c = cipher.figures;
    auto local = [](const ImageFigures& f)
    { return f.localEntropy ? FormatFixed(f.localEntropy->dMean, 4) : std::string("none"); };
    const Figure correlations[] = {Figure::CorrelationH, Figure::CorrelationV,
                                   Figure::CorrelationD};
    // A meaning that ends before a number is followed by it.
    auto row = [](Figure nFigure, std::string strPlain, std::string strCipher,
                  const std::string& strNumber = "")
    {
        const FigureWords words = FigureText(nFigure, KeyLanguage::English);
        std::string strMeaning = words.pszMeaning;
        if (!strNumber.empty())
            strMeaning.append(" ").append(strNumber);
        return FigureRow{words.pszName, std::move(strPlain), std::move(strCipher),
                         std::move(strMeaning)};
    };
    std::vector<FigureRow> rows = {
        row(Figure::Entropy, FormatFixed(p.dEntropy, 4), FormatFixed(c.dEntropy, 4)),
        row(Figure::LocalEntropy, local(p), local(c),
            FormatFixed(ExpectedBlockEntropy(kLocalEntropySide * kLocalEntropySide), 4)),
        row(Figure::ChiSquare, FormatFixed(p.chiSquare, 1), FormatFixed(c.chiSquare, 1),
            FormatFixed(ChiSquareUpperQuantile(255, kAlpha), 2)),
    };
    for (std::size_t d = 0; d < std::size(kAdjacencies); ++d)
        rows.push_back(row(correlations[d], FormatFixed(p.correlation[d], 4),
                           FormatFixed(c.correlation[d], 4)));

    // Each column is as wide as its widest entry and at least two blanks
    // wider than its figures; 30 and 12 where those fit.
    std::size_t nName = 30, nValue = 12;
    for (const FigureRow& row : rows)
    {
        nName = std::max(nName, row.strName.size() + 2);
        nValue = std::max({nValue, row.strPlain.size() + 2, row.strCipher.size() + 2});
    }
    const int nNameWidth = static_cast<int>(nName), nValueWidth = static_cast<int>(nValue);
    os << std::left << std::setw(nNameWidth) << "" << std::right << std::setw(nValueWidth)
       << "plain" << std::setw(nValueWidth) << "cipher" << '\n';
    for (const FigureRow& row : rows)
        os << std::left << std::setw(nNameWidth) << row.strName << std::right
           << std::setw(nValueWidth) << row.strPlain << std::setw(nValueWidth) << row.strCipher
           << '\n'
           << "    " << row.strMeaning << '\n';
}

// NPCR and UACI between the cipher images of the plain image and of a copy
// with its middle pixel changed, both encrypted with the current key.
bool PrintDifferential(CCliRun& run, const MeasuredImage& plain,
                       const std::optional<OnePixelChange>& change, CsvTable& csv)
{
    const CCipherWorkbench& wb = run.workbench;
    if (!change)
        return run.Refuse("metrics", "cannot encrypt " + plain.strPath + " with the current key");
    const DifferentialMeasures& measures = change->measures;
    const DifferentialCriticalValues& critical = change->critical;
    const bool bNpcr = change->bNpcrPasses, bUaci = change->bUaciPasses;

    std::ostream& os = run.out;
    os << "\nNPCR and UACI at the 0.05 level (Wu, Noonan and Agaian, 2011), between two cipher\n"
          "images: the plain image, and a copy with pixel ("
       << change->x << ", " << change->y << ") from the top left changed\n"
       << "from " << unsigned(change->nFrom) << " to " << (unsigned(change->nFrom) ^ 1u)
       << ", both encrypted with the current key\n"
       << KeyText(wb.GetFullKey(), KeyLanguage::English)
       << (run.bKeyGiven ? " (given)\n"
                         : " (drawn at random when the run started: give one with\n"
                           "'key ALPHA BETA X0' before metrics, or --seed N to repeat the draw)\n");
    os << std::left << std::setw(8) << FigureText(Figure::Npcr, KeyLanguage::English).pszName
       << std::right << std::setw(10) << FormatFixedNonZero(measures.dNpcr, 4) << " % ("
       << measures.nDiffering << " of " << measures.nPositions << " pixels)   critical "
       << FormatFixed(critical.dNpcr, 4) << " %   " << (bNpcr ? "pass" : "fail") << '\n'
       << "    " << FigureText(Figure::Npcr, KeyLanguage::English).pszMeaning << '\n';
    os << std::left << std::setw(8) << FigureText(Figure::Uaci, KeyLanguage::English).pszName
       << std::right << std::setw(10) << FormatFixed(measures.dUaci, 4) << " %   critical "
       << FormatFixed(critical.dUaciLow, 4) << " .. " << FormatFixed(critical.dUaciHigh, 4)
       << " %   " << (bUaci ? "pass" : "fail") << '\n'
       << "    " << FigureText(Figure::Uaci, KeyLanguage::English).pszMeaning << '\n';
    if (!bNpcr || !bUaci)
        os << NoDiffusionText(KeyLanguage::English) << '\n';

    csv.AddRow({"npcr", "", "", FormatFixed(measures.dNpcr, 6)});
    csv.AddRow({"npcr_critical", "", "", FormatFixed(critical.dNpcr, 6)});
    csv.AddRow({"npcr_pass", "", "", bNpcr ? "1" : "0"});
    csv.AddRow({"uaci", "", "", FormatFixed(measures.dUaci, 6)});
    csv.AddRow({"uaci_critical_low", "", "", FormatFixed(critical.dUaciLow, 6)});
    csv.AddRow({"uaci_critical_high", "", "", FormatFixed(critical.dUaciHigh, 6)});
    csv.AddRow({"uaci_pass", "", "", bUaci ? "1" : "0"});
    return true;
}

// Four columns of levels, each with its count in both images.
void PrintHistograms(std::ostream& os, const ImageFigures& plain, const ImageFigures& cipher)
{
    os << "\nhistograms: how many pixels have each level\n";
    for (int nColumn = 0; nColumn < 4; ++nColumn)
        os << (nColumn ? "   " : "") << "level   plain  cipher";
    os << '\n';
    for (int nRow = 0; nRow < 64; ++nRow)
    {
        for (int nColumn = 0; nColumn < 4; ++nColumn)
        {
            const auto nLevel =
                static_cast<std::size_t>(nColumn) * 64 + static_cast<std::size_t>(nRow);
            os << (nColumn ? "   " : "") << std::setw(5) << nLevel << std::setw(8)
               << plain.histogram[nLevel] << std::setw(8) << cipher.histogram[nLevel];
        }
        os << '\n';
    }
}

bool Metrics(CCliRun& run, std::span<const std::string> args)
{
    MeasuredImage plain, cipher;
    if (!LoadGrey(run, args[0], plain) || !LoadGrey(run, args[1], cipher))
        return false;
    // Everything measured at once, as the window's report measures its pair.
    const CCipherWorkbench& wb = run.workbench;
    const CipherPairMeasures measured =
        MeasureCipherPair(plain.dib, cipher.dib, wb.GetKey(), wb.GetArithmetic(), kAlpha);
    if (!measured.plain || !measured.cipher)
        return run.Refuse("metrics", "the images hold no levels to measure");
    plain.figures = *measured.plain;
    cipher.figures = *measured.cipher;
    const std::optional<OnePixelChange>& change = measured.change;

    std::ostream& os = run.out;
    os << "plain image " << plain.strPath << ": " << plain.image.nWidth << " x "
       << plain.image.nHeight << "; cipher image " << cipher.strPath << ": " << cipher.image.nWidth
       << " x " << cipher.image.nHeight << '\n';
    PrintImageFigures(os, plain, cipher);

    CsvTable csv({"measure", "image", "level", "value"});
    ImageFigureRows(csv, "plain", plain.figures);
    ImageFigureRows(csv, "cipher", cipher.figures);
    if (!PrintDifferential(run, plain, change, csv))
        return false;
    if (run.HasOption("--histogram"))
    {
        PrintHistograms(os, plain.figures, cipher.figures);
        for (const auto& [pszImage, pFigures] :
             {std::pair{"plain", &plain.figures}, std::pair{"cipher", &cipher.figures}})
            for (std::size_t nLevel = 0; nLevel < 256; ++nLevel)
                csv.AddRow({"histogram", pszImage, std::to_string(nLevel),
                            std::to_string(pFigures->histogram[nLevel])});
    }

    std::string strWhy;
    const auto csvPath = run.options.find("--csv");
    if (csvPath != run.options.end())
    {
        csv.AddColumn("file", [&](const std::vector<std::string>& row)
                      { return row[1] == "cipher" ? cipher.strPath : plain.strPath; });
        const std::string strKey = KeyField(wb.GetFullKey());
        csv.AddColumn("key", [&](const std::vector<std::string>&) { return strKey; });
        if (!csv.Write(csvPath->second, strWhy, run.HasOption("--append")))
            return run.Refuse(csvPath->second, strWhy);
    }
    const MetricsNotes notes{plain.strPath, cipher.strPath,
                             MetricsKeyNote(wb.GetFullKey(), run.bKeyGiven), change};
    const PlottedImage plainPlot{"plain", plain.image, plain.figures};
    const PlottedImage cipherPlot{"cipher", cipher.image, cipher.figures};
    const auto pngPath = run.options.find("--png");
    const auto svgPath = run.options.find("--svg");
    // A figure's histogram with one bar broken says so, as the figure does.
    if (pngPath != run.options.end() || svgPath != run.options.end())
        for (const PlottedImage* pPlot : {&plainPlot, &cipherPlot})
            if (const std::string strNote = BrokenBarNote(ScaleHistogram(pPlot->figures.histogram));
                !strNote.empty())
                os << "figure: " << pPlot->strLabel << " histogram: " << strNote << '\n';
    if (pngPath != run.options.end() &&
        !WritePng(DrawMetricsPlot(plainPlot, cipherPlot, notes, kMetricsFigureUnit),
                  pngPath->second, strWhy))
        return run.Refuse(pngPath->second, strWhy);
    if (svgPath != run.options.end())
        if (const std::string strWhyNot =
                SaveWholeFile(svgPath->second, MetricsSvg(plainPlot, cipherPlot, notes));
            !strWhyNot.empty())
            return run.Refuse(svgPath->second, strWhyNot);
    return true;
}
} // namespace

void AddMetricsCommand(CCliCommandTable& table)
{
    table.Add({"metrics",
               "metrics PLAIN CIPHER",
               "entropy, correlation, NPCR, UACI of 8-bit grey BMPs",
               2,
               2,
               Metrics,
               {"--csv", "--append", "--histogram", "--png", "--svg"},
               "NPCR and UACI compare the cipher images of PLAIN and of PLAIN with its middle\n"
               "pixel changed, encrypted with the current key: give it with 'key' before\n"
               "metrics, or it is the run's random key (--seed N repeats it)."});
}
