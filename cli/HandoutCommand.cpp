// SPDX-License-Identifier: MIT
// handout OUTDIR: a lab for a class. Every student gets a folder with a known
// plain image, its cipher image and the cipher image of a secret picture, all
// made with a key of their own, and a task sheet; the lecturer gets the keys
// and a digest of each secret picture in OUTDIR/answers.csv.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "cipher/EncryptCopy.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CsvTable.h"
#include "cli/FileStatus.h"
#include "cli/Handout.h"
#include "cli/HandoutPictures.h"
#include "cli/Sha256.h"
#include "measure/WeakKeys.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8Path.h"

namespace
{
constexpr int kDefaultStudents = 30;
constexpr int kMostStudents = 999;
// Draws of a key before the handout gives up: the strong keys are thousands.
constexpr int kKeyDraws = 100000;

// Why a student's name cannot be the name of their folder, or empty.
std::string NameProblem(const std::string& strName)
{
    if (strName.empty())
        return "an empty name";
    if (strName == "." || strName == "..")
        return "'" + strName + "' names a folder already";
    for (const unsigned char c : strName)
        if (c < 0x20 || c == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return "'" + strName + "' holds a character that no folder name may hold";
    if (strName.front() == ' ' || strName.back() == ' ' || strName.back() == '.')
        return "'" + strName + "' starts or ends with a blank, or ends with a dot";
    return {};
}

// The names, one a line, blanks around them dropped; empty lines skipped.
bool ReadNames(CCliRun& run, const std::string& strPath, std::vector<std::string>& names)
{
    std::string strText;
    if (const std::string strWhy = ReadWholeFile(strPath, strText); !strWhy.empty())
        return run.Refuse(strPath, strWhy);
    if (strText.starts_with("\xEF\xBB\xBF")) // a byte-order mark, as Windows editors write
        strText.erase(0, 3);
    std::istringstream lines(strText);
    std::set<std::string> seen;
    int nLine = 0;
    for (std::string strLine; std::getline(lines, strLine);)
    {
        ++nLine;
        const auto nFirst = strLine.find_first_not_of(" \t\r");
        if (nFirst == std::string::npos)
            continue;
        const std::string strName =
            strLine.substr(nFirst, strLine.find_last_not_of(" \t\r") - nFirst + 1);
        if (const std::string strWhy = NameProblem(strName); !strWhy.empty())
            return run.Refuse(strPath, "line " + std::to_string(nLine) + ": " + strWhy);
        if (!seen.insert(strName).second)
            return run.Refuse(strPath, "'" + strName + "' is named twice");
        names.push_back(strName);
    }
    if (names.empty())
        return run.Refuse(strPath, "names no student");
    if (names.size() > kMostStudents)
        return run.Refuse(strPath,
                          "names more than " + std::to_string(kMostStudents) + " students");
    return true;
}

bool StudentNames(CCliRun& run, std::vector<std::string>& names)
{
    const bool bCount = run.HasOption("--students"), bNames = run.HasOption("--names");
    if (bCount && bNames)
        return run.Refuse("handout", "give --students or --names, not both");
    if (bNames)
        return ReadNames(run, run.Option("--names"), names);
    int nStudents = kDefaultStudents;
    if (bCount)
    {
        const auto nValue = ReadUnsignedText(run.Option("--students"));
        if (!nValue || *nValue < 1 || *nValue > kMostStudents)
            return run.Refuse("handout", "--students must be a whole number from 1 to " +
                                             std::to_string(kMostStudents) + ", not '" +
                                             run.Option("--students") + "'");
        nStudents = static_cast<int>(*nValue);
    }
    for (int i = 1; i <= nStudents; ++i)
    {
        std::string strNumber = std::to_string(i);
        names.push_back("student-" + std::string(3 - strNumber.size(), '0') + strNumber);
    }
    return true;
}

enum class ArithmeticChoice
{
    Fixed8,
    Ieee,
    Mixed,
};

bool ReadArithmetic(CCliRun& run, ArithmeticChoice& choice)
{
    const std::string strValue =
        run.HasOption("--arithmetic") ? run.Option("--arithmetic") : "mixed";
    if (strValue == "fixed8")
        choice = ArithmeticChoice::Fixed8;
    else if (strValue == "ieee")
        choice = ArithmeticChoice::Ieee;
    else if (strValue == "mixed")
        choice = ArithmeticChoice::Mixed;
    else
        return run.Refuse("handout",
                          "--arithmetic is fixed8, ieee or mixed, not '" + strValue + "'");
    return true;
}

// A key of the arithmetic chosen, strong and unlike the keys drawn before.
std::optional<FullKey> DrawStudentKey(ArithmeticChoice choice, const std::vector<FullKey>& taken)
{
    for (int nDraw = 0; nDraw < kKeyDraws; ++nDraw)
    {
        FullKey k;
        k.key = CCipherKey::DrawRandom();
        k.nArithmetic = choice == ArithmeticChoice::Fixed8 ? Fixed8
                        : choice == ArithmeticChoice::Ieee ? Ieee
                        : platform::Random() % 2 == 0      ? Fixed8
                                                           : Ieee;
        if (WeaknessOf(k.key, k.nArithmetic) == KeyWeakness::None &&
            std::find(taken.begin(), taken.end(), k) == taken.end())
            return k;
    }
    return std::nullopt;
}

// The digest of the image's BMP file, which a save writes from the image's buffer.
std::string FileDigest(const CDib& dib)
{
    return Sha256Hex({dib.m_lpBuf, dib.m_dwFileSize});
}

class CHandout
{
public:
    CHandout(CCliRun& run, std::string strOut) : m_run(run), m_strOut(std::move(strOut)) {}

    bool Run()
    {
        std::vector<std::string> names;
        ArithmeticChoice choice = ArithmeticChoice::Mixed;
        if (!StudentNames(m_run, names) || !ReadArithmetic(m_run, choice) || !LoadPictures())
            return false;
        std::error_code ec;
        std::filesystem::create_directories(platform::PathOfUtf8(m_strOut), ec);
        if (ec)
            return m_run.Refuse(m_strOut, "cannot create the folder: " + ec.message());

        CsvTable answers(
            {"student", "key", "arithmetic", "secret_sha256", "known_picture", "secret_picture"});
        std::vector<FullKey> keys;
        const std::vector<std::size_t> order = DealPictures(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const std::optional<FullKey> key = DrawStudentKey(choice, keys);
            if (!key)
                return m_run.Refuse("handout", "no more strong keys of that arithmetic to draw");
            keys.push_back(*key);
            std::vector<std::string> row;
            if (!MakeFolder(names[i], *key, order[2 * i], order[2 * i + 1], row))
                return false;
            answers.AddRow(std::move(row));
        }
        const std::string strAnswers = File(m_strOut, "answers.csv");
        std::string strWhy;
        if (!answers.Write(strAnswers, strWhy))
            return m_run.Refuse(strAnswers, strWhy);
        m_run.out << "Handout for " << names.size()
                  << (names.size() == 1 ? " student" : " students") << " written to " << m_strOut
                  << ": a folder each with " << kKnownPlainFile << ", " << kKnownCipherFile << ", "
                  << kSecretCipherFile << " and " << kTaskFile << ".\n"
                  << "Keys and the digests of the secret pictures: " << strAnswers
                  << " (keep it from the students; 'vorn-cli grade " << strAnswers
                  << " DIR' grades what they hand in).\n";
        return true;
    }

private:
    static std::string File(const std::string& strDir, const std::string& strName)
    {
        return platform::Utf8OfPath(platform::PathOfUtf8(strDir) / platform::PathOfUtf8(strName));
    }

    bool LoadPictures()
    {
        if (!m_run.HasOption("--pictures"))
        {
            m_bVary = true;
            return LoadBuiltInPictures(m_run, m_pictures);
        }
        const std::string strDir = m_run.Option("--pictures");
        if (!LoadPictureFolder(m_run, strDir, m_pictures))
            return false;
        if (m_pictures.size() < 2)
            return m_run.Refuse(strDir, "fewer than two pictures open, and each student needs two");
        return true;
    }

    // Two pictures per student, known then secret. The built-in pictures go to
    // everyone, each in a variant of their own. A folder of at least two a
    // student is dealt out, so that no secret picture is anybody else's;
    // a smaller one gives each student two of its pictures at random.
    std::vector<std::size_t> DealPictures(std::size_t nStudents) const
    {
        const std::size_t n = m_pictures.size();
        std::vector<std::size_t> deck(n);
        for (std::size_t i = 0; i < n; ++i)
            deck[i] = i;
        std::vector<std::size_t> order;
        for (std::size_t s = 0; s < nStudents; ++s)
        {
            const bool bDealt = n >= 2 * nStudents;
            if (bDealt && s == 0)
                Shuffle(deck);
            if (!bDealt)
                Shuffle(deck);
            std::size_t a = bDealt ? deck[2 * s] : deck[0], b = bDealt ? deck[2 * s + 1] : deck[1];
            // The known picture is the larger, so that its mask reaches every
            // byte of the secret one.
            if (Pixels(b) > Pixels(a))
                std::swap(a, b);
            order.push_back(a);
            order.push_back(b);
        }
        return order;
    }

    static void Shuffle(std::vector<std::size_t>& deck)
    {
        for (std::size_t i = deck.size(); i > 1; --i)
            std::swap(deck[i - 1], deck[static_cast<std::size_t>(platform::Random()) % i]);
    }

    std::uint64_t Pixels(std::size_t nPicture) const
    {
        const CDib& dib = *m_pictures[nPicture].pDib;
        return static_cast<std::uint64_t>(dib.m_nWidth) * static_cast<std::uint64_t>(dib.m_nHeight);
    }

    // The picture as the student gets it, and its description for the answers.
    bool PictureFor(std::size_t nPicture, CDib& dib, std::string& strName)
    {
        const HandoutPicture& picture = m_pictures[nPicture];
        strName = picture.strName;
        if (!m_bVary)
        {
            dib.CopyFrom(*picture.pDib);
            return dib.m_lpBuf != nullptr && !m_run.host.Failed();
        }
        const PictureVariant variant = DrawVariant(*picture.pDib);
        strName += " (" + VariantText(variant) + ")";
        return MakeVariant(*picture.pDib, variant, dib) && !m_run.host.Failed();
    }

    bool Save(CDib& dib, const std::string& strPath)
    {
        return SaveForCli(m_run, dib, strPath, [&] { dib.Save(strPath); });
    }

    bool MakeFolder(const std::string& strStudent, const FullKey& key, std::size_t nKnown,
                    std::size_t nSecret, std::vector<std::string>& row)
    {
        const std::string strDir = File(m_strOut, strStudent);
        std::error_code ec;
        std::filesystem::create_directories(platform::PathOfUtf8(strDir), ec);
        if (ec)
            return m_run.Refuse(strDir, "cannot create the folder: " + ec.message());
        CDib knownPlain, knownCipher, secretPlain, secretCipher;
        std::string strKnown, strSecret;
        if (!PictureFor(nKnown, knownPlain, strKnown) ||
            !PictureFor(nSecret, secretPlain, strSecret))
            return m_run.Refuse("handout", "a copy of a picture could not be made");
        if (!EncryptCopy(knownPlain, key.key, key.nArithmetic, knownCipher) ||
            !EncryptCopy(secretPlain, key.key, key.nArithmetic, secretCipher))
            return m_run.Refuse("handout", "a picture could not be encrypted");
        if (!Save(knownPlain, File(strDir, kKnownPlainFile)) ||
            !Save(knownCipher, File(strDir, kKnownCipherFile)) ||
            !Save(secretCipher, File(strDir, kSecretCipherFile)))
            return false;
        const std::string strTask = File(strDir, kTaskFile);
        if (const std::string strWhy = SaveWholeFile(strTask, TaskSheet(strStudent));
            !strWhy.empty())
            return m_run.Refuse(strTask, strWhy);
        row = {strStudent,
               std::to_string(key.key.Alpha) + " " + std::to_string(key.key.Beta) + " " +
                   std::to_string(key.key.x0),
               ArithmeticWord(key.nArithmetic),
               FileDigest(secretPlain),
               strKnown,
               strSecret};
        return true;
    }

    CCliRun& m_run;
    std::string m_strOut;
    std::vector<HandoutPicture> m_pictures;
    bool m_bVary = false;
};

bool Handout(CCliRun& run, std::span<const std::string> args)
{
    return CHandout(run, args[0]).Run();
}
} // namespace

void AddHandoutCommand(CCliCommandTable& table)
{
    table.Add({"handout",
               "handout OUTDIR",
               "a lab for a class: images and a task per student",
               1,
               1,
               Handout,
               {"--students", "--names", "--arithmetic", "--pictures", "--seed"},
               "Every student gets a folder of their own: " + std::string(kKnownPlainFile) + ", " +
                   kKnownCipherFile +
                   " (its\n"
                   "encryption), " +
                   kSecretCipherFile +
                   " (a secret picture, encrypted), all with\n"
                   "their own key, and " +
                   kTaskFile +
                   ", the task in Chinese and English.\n"
                   "OUTDIR/answers.csv holds each key and the SHA-256 of each secret picture's\n"
                   "BMP file. Keys differ from student to student and none is weak (x0 = 0,\n"
                   "Alpha + Beta = 8, or rotations that repeat within the first 64 pixels).\n"
                   "The pictures are the files in --pictures DIR that open (the larger of a\n"
                   "student's two is the known one), else the demo's two pictures, mirrored,\n"
                   "turned and shifted for each student. With --seed the handout repeats\n"
                   "byte for byte. 30 students when neither --students nor --names is given."});
    table.AddOption({"--students", "--students N", "handout makes folders for N students", true});
    table.AddOption(
        {"--names", "--names FILE", "handout names the students, one a line (UTF-8)", true});
    table.AddOption(
        {"--arithmetic", "--arithmetic fixed8|ieee|mixed", "handout's keys (mixed: either)", true});
    table.AddOption(
        {"--pictures", "--pictures DIR", "handout takes its pictures from this folder", true});
}
