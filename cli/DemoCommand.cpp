// SPDX-License-Identifier: MIT
// demo [DIR]: the road of the attack on the two built-in sample images.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "cipher/DemoFiles.h"
#include "cipher/KeyText.h"
#include "cipher/PixelCount.h"
#include "cipher/RotationCipher.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/DemoSamples.h"
#include "cli/FileStatus.h"
#include "cli/KeySearchCommand.h"
#include "cli/MeasureCommands.h"
#include "platform/core/Utf8Path.h"

namespace
{
// A key whose two rotations (3 and 3 + 6 - 8 = 1) both move every byte.
constexpr BYTE kDemoAlpha = 3;
constexpr BYTE kDemoBeta = 6;
constexpr UINT kDemoX0 = 151;

std::string Percent(std::size_t nPart, std::size_t nWhole)
{
    std::ostringstream os;
    os << std::fixed << std::setprecision(1)
       << (nWhole ? 100.0 * static_cast<double>(nPart) / static_cast<double>(nWhole) : 0.0) << '%';
    return os.str();
}

class CDemo
{
public:
    CDemo(CCliRun& run, std::string strDir)
        : m_run(run), m_wb(run.workbench), m_strDir(std::move(strDir))
    {
    }

    bool Run()
    {
        std::error_code ec;
        std::filesystem::create_directories(platform::PathOfUtf8(m_strDir), ec);
        if (ec)
            return m_run.Refuse(m_strDir, "cannot create the folder: " + ec.message());

        m_wb.SetKey(kDemoAlpha, kDemoBeta, kDemoX0);
        m_run.out << "key: " << KeyText(m_wb.GetFullKey(), KeyLanguage::English) << '\n';

        if (!OpenSample(kDemoFirstSample, kDemoFirstPlainFile) ||
            !Step([&] { m_wb.EncryptImage(); }) || !SaveShown(kDemoFirstCipherFile) ||
            !Step([&] { Analyse(); }) || !SaveShown(kDemoMaskFile))
            return false;
        const std::size_t nPixels = m_wb.GetRotationMask().size();
        m_run.out << "Encrypted " << kDemoFirstSample
                  << " and analysed the pair: the mask holds the key's own rotation at "
                  << Percent(CountKeyRotations(), nPixels) << " of the " << nPixels
                  << " positions.\n";

        if (!OpenSample(kDemoSecondSample, kDemoSecondPlainFile))
            return false;
        const std::span<const BYTE> second = PlainBytes();
        const std::vector<BYTE> original(second.begin(), second.end());
        if (!Step([&] { m_wb.EncryptImage(); }) || !SaveShown(kDemoSecondCipherFile) ||
            !Step([&] { m_wb.BreakImage(); }) || !SaveShown(kDemoSecondBrokenFile))
            return false;

        const std::span<const BYTE> broken = PlainBytes();
        std::size_t nRestored = 0;
        for (std::size_t i = 0; i < original.size() && i < broken.size(); ++i)
            nRestored += original[i] == broken[i] ? 1 : 0;
        m_run.out << "Encrypted " << kDemoSecondSample
                  << " with the same key and broke it with the mask alone: "
                  << Percent(nRestored, original.size()) << " of its pixels are restored ("
                  << nRestored << " of " << original.size() << ").\n";
        if (!RecoverKeyAndDecrypt(original, nRestored))
            return false;
        m_run.out << "Images written to " << m_strDir << ": ";
        for (const std::string_view strFile : kDemoFiles)
            m_run.out << (strFile == kDemoFiles.front() ? "" : ", ")
                      << strFile.substr(0, strFile.rfind('.'));
        m_run.out << " (.bmp).\n";
        return true;
    }

private:
    // Positions whose mask entry is the right rotation that the key applies
    // there: by the amount when the direction bit is 0, by 8 minus it when 1.
    std::size_t CountKeyRotations() const
    {
        const std::span<const BYTE> keyBits = m_wb.GetKeyBits();
        const std::span<const BYTE> mask = m_wb.GetRotationMask();
        const CCipherKey key = m_wb.GetKey();
        // A position's rotation takes its own key bit and the next.
        const std::size_t n = keyBits.empty() ? 0 : std::min(mask.size(), keyBits.size() - 1);
        std::size_t nCount = 0;
        for (std::size_t i = 0; i < n; ++i)
            nCount += mask[i] == RightRotationAt(keyBits.data(), i, key) ? 1 : 0;
        return nCount;
    }

    // The plain image's bytes that encryption processes.
    std::span<const BYTE> PlainBytes() const
    {
        return PixelBytesWithin(m_wb.EncryptBytes(), m_wb.GetPlainImage());
    }

    // The last step: every key tried on the first pair gives the key itself,
    // which decrypts the second image completely.
    bool RecoverKeyAndDecrypt(const std::vector<BYTE>& original, std::size_t nBroken)
    {
        CDib firstPlain, firstCipher;
        if (!LoadMeasuredImage(m_run, platform::JoinPath(m_strDir, kDemoFirstPlainFile),
                               firstPlain) ||
            !LoadMeasuredImage(m_run, platform::JoinPath(m_strDir, kDemoFirstCipherFile),
                               firstCipher))
            return false;
        const KnownPlainResult r = SearchKeyKnownPlain(firstPlain, firstCipher);
        if (r.Best() == nullptr)
            return m_run.Refuse("demo", "no key turns the first plain image into its cipher image");
        const FullKey& k = *r.Best();
        m_wb.SetKey(k.key.Alpha, k.key.Beta, k.key.x0);
        m_wb.SetArithmetic(k.nArithmetic);
        if (!Step([&] { m_wb.DecryptImage(); }) || !SaveShown(kDemoSecondDecryptedFile))
            return false;
        const std::span<const BYTE> decrypted = PlainBytes();
        std::size_t nRestored = 0;
        for (std::size_t i = 0; i < original.size() && i < decrypted.size(); ++i)
            nRestored += original[i] == decrypted[i] ? 1 : 0;
        m_run.out << "Tried all " << kKeyCount << " keys on the first pair: " << r.nKeys
                  << (r.nKeys == 1 ? " key fits" : " keys fit") << ", "
                  << KeyText(k, KeyLanguage::English) << ", decided by " << r.nDeciding
                  << " positions.\n"
                  << "Decrypted " << kDemoSecondSample
                  << " with that key: " << Percent(nRestored, original.size())
                  << " of its pixels are restored (" << nRestored << " of " << original.size()
                  << "), against " << Percent(nBroken, original.size()) << " with the mask.\n";
        return true;
    }

    void Analyse()
    {
        m_wb.AnalyseImages();
        RecordAnalysisForReport(m_run); // for a report after the demo
    }

    // A step fails when the workbench has shown a message meanwhile.
    template <typename F> bool Step(F operation)
    {
        operation();
        return !m_run.host.Failed();
    }

    bool OpenSample(const char* pszSample, const char* pszFile)
    {
        const std::string strPath = platform::JoinPath(m_strDir, pszFile);
        const std::span<const BYTE> bytes = DemoSample(pszSample);
        if (bytes.empty())
            return m_run.Refuse("demo",
                                std::string("the sample ") + pszSample + " is not built in");
        if (const std::string strWhy = SaveWholeFile(strPath, bytes); !strWhy.empty())
            return m_run.Refuse(strPath, strWhy);
        if (const DibOutcome opened = m_wb.OpenImage(strPath);
            opened.nFailure == DibFailure::NotOpened)
            return m_run.Refuse(strPath, opened.strReason);
        return !m_run.host.Failed();
    }

    bool SaveShown(const char* pszFile)
    {
        const std::string strPath = platform::JoinPath(m_strDir, pszFile);
        return SaveForCli(m_run, strPath, [&] { return m_wb.SaveImage(strPath); });
    }

    CCliRun& m_run;
    CCipherWorkbench& m_wb;
    std::string m_strDir;
};

bool Demo(CCliRun& run, std::span<const std::string> args)
{
    return CDemo(run, args.empty() ? "vorn-demo" : args[0]).Run();
}
} // namespace

void AddDemoCommand(CCliCommandTable& table)
{
    table.Add({"demo",
               "demo [DIR]",
               "the attack on two built-in images, written to DIR",
               0,
               1,
               Demo,
               {},
               "The images go into DIR, ./vorn-demo when none is given; 'demo demo' writes\n"
               "into ./demo."});
}
