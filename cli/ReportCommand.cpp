// SPDX-License-Identifier: MIT
// report [--csv FILE] [--reference PATH]: what the attack recovered so far.
#include <iomanip>
#include <sstream>

#include "cipher/CipherWorkbench.h"
#include "cipher/KeyText.h"
#include "cli/CsvTable.h"
#include "cli/MeasureCommands.h"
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

    void Count(const char* pszName, const char* pszCsvName, std::uint64_t nCount,
               std::uint64_t nWhole, const char* pszMeaning)
    {
        m_os << "  " << std::left << std::setw(38) << pszName << std::right << std::setw(9)
             << nCount << "  " << std::setw(8) << FormatShare(nCount, nWhole) << '\n'
             << "      " << pszMeaning << '\n';
        m_csv.AddRow({pszCsvName, std::to_string(nCount), FormatRatio(nCount, nWhole)});
    }

private:
    std::ostream& m_os;
    CsvTable& m_csv;
};

void PrintMask(std::ostream& os, CReportPrinter& printer, const MaskCounts& counts)
{
    os << "rotation mask: " << counts.nMaskLen << " entries\n";
    printer.Count("positions with an entry", "with_entry", counts.nEntries, counts.nMaskLen,
                  "the mask holds a right rotation 1..7 there, found by an analysis");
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
    printer.Count("determined", "determined", counts.nDetermined, n,
                  nClass == PairClass::NoPair
                      ? "one amount fits the plain byte: by chance, for this is no pair"
                      : "one amount fits the plain byte: the entry is the key's own rotation");
    printer.Count("ambiguous, 2 amounts fit", "ambiguous_2", counts.nFitsTwo, n,
                  "plain byte 0x11, 0x22 ... 0xEE: the entry j and j + 4 give the same byte");
    printer.Count("ambiguous, 4 amounts fit", "ambiguous_4", counts.nFitsFour, n,
                  "plain byte 0x55 or 0xAA: every second amount gives the same byte");
    printer.Count("ambiguous, all 8 amounts fit", "ambiguous_8", counts.nFitsAll, n,
                  "plain byte 0x00 or 0xFF: every rotation leaves it as it is");
    printer.Count("no entry: the byte came out unchanged", "rotated_by_0", counts.nUnchanged, n,
                  nClass == PairClass::NothingEncrypted
                      ? "nothing was encrypted: no amount 1..7 gives the byte back"
                  : nClass == PairClass::NoPair
                      ? "the bytes are equal by chance, for this is no pair: no amount 1..7 "
                        "gives it back"
                      : "the key rotated by 0 (Alpha + Beta = 8, next key bit 1): no amount 1..7 "
                        "gives it back");
    printer.Count("no entry: not a rotation", "not_a_rotation", counts.nUnrelated, n,
                  "the cipher byte is no rotation of the plain byte (not an encrypted pair)");
    printer.Count("entries kept from before", "kept_from_before", counts.nKeptFromEarlier, n,
                  "nothing matched this time; an earlier analysis's entry stays");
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

    const AnalysisRecord* pRecord = run.pLastAnalysis.get();
    const MaskCounts counts = CountMask(wb.GetRotationMask(), pRecord);
    csv.AddRow({"mask_entries", std::to_string(counts.nMaskLen), ""});
    PrintMask(os, printer, counts);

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
        printer.Count("pixels equal to the reference", "equal_pixels", match.nEqual, match.nPixels,
                      "of all pixels, fill bytes left out");
        if (pRecord != nullptr)
            printer.Count(
                "equal among determined pixels", "equal_determined_pixels", match.nDeterminedEqual,
                match.nDetermined,
                "where the analysis determined the rotation: all, under the analysis's key");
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
