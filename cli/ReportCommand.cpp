// SPDX-License-Identifier: MIT
// report [--csv FILE] [--reference PATH]: what the attack recovered so far.
#include <iomanip>
#include <sstream>

#include "cipher/CipherWorkbench.h"
#include "cipher/KeyText.h"
#include "cli/CsvTable.h"
#include "cli/MeasureCommands.h"
#include "measure/AnalysisReport.h"
#include "measure/FigureCatalogue.h"
#include "measure/FigureText.h"
#include "measure/MaskReport.h"

namespace
{
std::string ImageLine(const CDib& dib)
{
    if (!HoldsImage(dib))
        return "none";
    return std::to_string(dib.m_nWidth) + " x " + std::to_string(dib.m_nHeight) + ", " +
           std::to_string(dib.m_nBitCount) + " bits per pixel";
}

// One figure: its name, count and share of the whole, and what it means.
class CReportPrinter
{
public:
    CReportPrinter(std::ostream& os, CsvTable& csv) : m_os(os), m_csv(csv) {}

    void Count(Figure nFigure, std::uint64_t nCount, std::uint64_t nWhole,
               PairClass nPair = PairClass::Encrypted)
    {
        const FigureWords words = FigureText(nFigure, KeyLanguage::English, nPair);
        m_os << "  " << std::left << std::setw(38) << words.pszName << std::right << std::setw(9)
             << nCount << "  " << std::setw(8) << FormatShare(nCount, nWhole) << '\n'
             << "      " << words.pszMeaning << '\n';
        m_csv.AddRow(
            {FigureEntryOf(nFigure).pszId, std::to_string(nCount), FormatRatio(nCount, nWhole)});
    }

private:
    std::ostream& m_os;
    CsvTable& m_csv;
};

void PrintMask(std::ostream& os, CReportPrinter& printer, const MaskCounts& counts)
{
    os << "rotation mask: " << counts.nMaskLen << " entries\n";
    printer.Count(Figure::WithEntry, counts.nEntries, counts.nMaskLen);
    if (counts.nAnalysed == 0)
    {
        os << "no analysis in this run: why the entries are there is not known\n";
        return;
    }
    const std::uint64_t n = counts.nAnalysed;
    os << "the last analysis compared " << n << " positions:\n";
    const PairClass nClass = ClassifyPair(counts);
    if (nClass == PairClass::NothingEncrypted)
        os << "the cipher image equals the plain image at every one: nothing was encrypted\n";
    else if (nClass == PairClass::NoPair)
        os << "most of them are not a rotation: the two images are not an encrypted pair\n";
    printer.Count(Figure::Determined, counts.nDetermined, n, nClass);
    printer.Count(Figure::FitsTwo, counts.nFitsTwo, n, nClass);
    printer.Count(Figure::FitsFour, counts.nFitsFour, n, nClass);
    printer.Count(Figure::FitsAll, counts.nFitsAll, n, nClass);
    printer.Count(Figure::RotatedBy0, counts.nUnchanged, n, nClass);
    printer.Count(Figure::NotARotation, counts.nUnrelated, n, nClass);
    printer.Count(Figure::KeptFromEarlier, counts.nKeptFromEarlier, n, nClass);
}

bool Report(CCliRun& run, std::span<const std::string>)
{
    CCipherWorkbench& wb = run.workbench;
    std::ostream& os = run.out;
    CsvTable csv({"figure", "value", "share"});
    CReportPrinter printer(os, csv);

    const FullKey key = wb.GetFullKey();
    // In a lab road the pair came from elsewhere: the key held is not its key.
    const bool bKeyOfPair = !HoldsImage(wb.GetCipherImage()) || wb.CipherMadeWithKeyHeld();
    os << (bKeyOfPair ? "key: " : "key held (not the pair's): ")
       << KeyText(key, KeyLanguage::English) << '\n'
       << "images: plain " << ImageLine(wb.GetPlainImage()) << "; cipher "
       << ImageLine(wb.GetCipherImage()) << "; mask " << ImageLine(wb.GetMaskImage()) << '\n'
       << "pixel count: " << wb.GetPixelCount()
       << " (the bytes that encryption, decryption and analysis process)\n";
    csv.AddRow({"alpha", std::to_string(key.key.Alpha), ""});
    csv.AddRow({"beta", std::to_string(key.key.Beta), ""});
    csv.AddRow({"x0", std::to_string(key.key.x0), ""});
    csv.AddRow({"arithmetic", ArithmeticWord(key.nArithmetic), ""});
    csv.AddRow({"pixel_count", std::to_string(wb.GetPixelCount()), ""});

    // The command line's report shows what the attack recovered, not the
    // cipher's statistics (metrics measures those).
    const AnalysisReport measured = MeasureAnalysisReport(wb, run.pLastAnalysis, false, false);
    const AnalysisRecord* pRecord = measured.pAnalysis.get();
    csv.AddRow({"mask_entries", std::to_string(measured.mask.nMaskLen), ""});
    PrintMask(os, printer, measured.mask);

    const auto reference = run.options.find("--reference");
    if (reference != run.options.end())
    {
        CDib dibReference;
        if (!LoadMeasuredImage(run, reference->second, dibReference))
            return false;
        ReferenceMatch match;
        std::string strWhy;
        if (!MatchReference(wb.GetPlainImage(), dibReference, pRecord, match, strWhy))
            return run.Refuse(reference->second, "cannot be compared: " + strWhy);
        os << "the plain image against " << reference->second << ":\n";
        printer.Count(Figure::EqualPixels, match.nEqual, match.nPixels);
        if (pRecord != nullptr)
            printer.Count(Figure::EqualDetermined, match.nDeterminedEqual, match.nDetermined);
    }

    const auto csvPath = run.options.find("--csv");
    if (csvPath != run.options.end())
    {
        const std::string strFile = reference != run.options.end() ? reference->second : "";
        csv.AddColumn("file", [&](const std::vector<std::string>&) { return strFile; });
        const std::string strKey = KeyField(key);
        csv.AddColumn("key", [&](const std::vector<std::string>&) { return strKey; });
        std::string strWhy;
        if (!csv.Write(csvPath->second, strWhy, run.HasOption("--append")))
            return run.Refuse(csvPath->second, strWhy);
    }
    return true;
}
} // namespace

void RecordAnalysisForReport(CCliRun& run)
{
    run.pLastAnalysis = nullptr;
    if (run.bReportFollows)
        run.pLastAnalysis = RecordLastAnalysis(run.workbench, false);
}

void AddReportCommand(CCliCommandTable& table)
{
    table.Add({"report",
               "report",
               "what the attack recovered, and why",
               0,
               0,
               Report,
               {"--csv", "--append", "--reference"}});
}
