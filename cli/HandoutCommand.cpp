// SPDX-License-Identifier: MIT
// handout OUTDIR: a lab for a class. Every student gets a folder with a known
// plain image, its cipher image and the cipher image of a secret picture, all
// made with a key of their own, and a task sheet; the lecturer gets the keys
// and a digest of each secret picture in OUTDIR/answers.csv.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "cipher/EncryptCopy.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CsvTable.h"
#include "cli/FileStatus.h"
#include "cli/Handout.h"
#include "cli/HandoutPictures.h"
#include "cli/SecretPicture.h"
#include "cli/Sha256.h"
#include "cli/StagedFolder.h"
#include "image/Dib.h"
#include "measure/FigureText.h"
#include "measure/WeakKeys.h"
#include "platform/core/DeferredSignals.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8Path.h"

namespace
{
constexpr int kDefaultStudents = 30;
constexpr int kMostStudents = 999;
// Draws of a key before the handout gives up: the strong keys are thousands.
constexpr int kKeyDraws = 100000;
// Draws of a student's own copy before two copies that come out alike are
// taken as a fault rather than chance.
constexpr int kCopyDraws = 16;

// The names, one a line, blanks around them dropped; empty lines skipped.
bool ReadNames(CCliRun& run, const std::string& strPath, std::vector<std::string>& names)
{
    std::string strText;
    if (const std::string strWhy = ReadWholeFile(strPath, strText); !strWhy.empty())
        return run.Refuse(strPath, strWhy);
    if (strText.starts_with("\xEF\xBB\xBF")) // a byte-order mark, as Windows editors write
        strText.erase(0, 3);
    std::istringstream lines(strText);
    std::map<std::string, std::string> seen; // folded name: the name
    int nLine = 0;
    for (std::string strLine; std::getline(lines, strLine);)
    {
        ++nLine;
        const auto nFirst = strLine.find_first_not_of(" \t\r");
        if (nFirst == std::string::npos)
            continue;
        const std::string strName =
            strLine.substr(nFirst, strLine.find_last_not_of(" \t\r") - nFirst + 1);
        const std::string strLineNo = "line " + std::to_string(nLine) + ": ";
        if (const std::string strWhy = StudentNameProblem(strName); !strWhy.empty())
            return run.Refuse(strPath, strLineNo + strWhy);
        const auto [it, bNew] = seen.emplace(FoldedName(strName), strName);
        if (!bNew)
            return run.Refuse(strPath, strLineNo + "'" + PrintableText(strName) + "'" +
                                           (it->second == strName
                                                ? " is named twice"
                                                : " and '" + PrintableText(it->second) +
                                                      "' differ only in case, and would be one "
                                                      "folder on Windows"));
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
                                             PrintableText(run.Option("--students")) + "'");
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
        return run.Refuse("handout", "--arithmetic is fixed8, ieee or mixed, not '" +
                                         PrintableText(strValue) + "'");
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

// A seed of a student's own, 60 bits from the run's random source.
std::uint64_t DrawSeed()
{
    std::uint64_t nSeed = 0;
    for (int i = 0; i < 4; ++i)
        nSeed = nSeed << 15 | static_cast<std::uint64_t>(platform::Random());
    return nSeed;
}

std::string Hex(std::uint64_t nValue)
{
    char sz[20];
    std::snprintf(sz, sizeof sz, "%015llx", static_cast<unsigned long long>(nValue));
    return sz;
}

// The digest of the image's BMP file, which a save writes from the image's buffer.
std::string FileDigest(const CDib& dib)
{
    return Sha256Hex({dib.m_lpBuf, dib.m_dwFileSize});
}

// Whether a known picture's pair determines enough of a secret picture of
// nBytes positions, from its count of determined positions among them.
bool CarriesTheAttack(std::uint64_t nDetermined, std::uint64_t nBytes)
{
    return nBytes > 0 &&
           static_cast<double>(nDetermined) >= kLeastDeterminedShare * static_cast<double>(nBytes);
}

std::string ShareText(std::uint64_t nPart, std::uint64_t nWhole)
{
    return FormatShare(nPart, nWhole, 1);
}

std::string Names(const std::vector<DealtPicture>& pictures)
{
    std::string str;
    for (const DealtPicture& picture : pictures)
        str += (str.empty() ? "" : ", ") + PrintableText(picture.source.strName);
    return str;
}

// What one student is dealt.
struct Deal
{
    std::size_t nKnown = 0;
    std::size_t nSecret = 0; // into the secret pictures; unused when they are made
};

class CHandout
{
public:
    CHandout(CCliRun& run, std::string strOut) : m_run(run), m_strOut(std::move(strOut)) {}

    bool Run()
    {
        // Everything is checked before anything is written.
        std::vector<std::string> names;
        ArithmeticChoice choice = ArithmeticChoice::Mixed;
        if (!StudentNames(m_run, names) || !ReadArithmetic(m_run, choice))
            return false;
        if (const std::string strWhy = CStagedFolder::TargetProblem(m_strOut); !strWhy.empty())
            return m_run.Refuse(m_strOut, strWhy);
        if (!CollectPictures())
            return false;
        const std::vector<Deal> deals = DealPictures(names.size());

        platform::CDeferredSignals interruptions;
        CStagedFolder folder;
        std::string strWhy;
        if (!folder.Begin(m_strOut, strWhy))
            return m_run.Refuse(m_strOut, "cannot make a temporary folder beside it: " + strWhy);
        m_strStaged = folder.Path();
        // Between two students' folders: the temporary folder goes, then the program.
        auto stopIfInterrupted = [&]
        {
            if (!interruptions.Interrupted())
                return;
            folder.Discard();
            interruptions.EndByTheSignal();
        };
        CsvTable answers({"student", "key", "arithmetic", "secret_sha256", "known_picture",
                          "secret_picture", "determined_share"});
        std::vector<FullKey> keys;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const std::optional<FullKey> key = DrawStudentKey(choice, keys);
            if (!key)
                return m_run.Refuse("handout", "no more strong keys of that arithmetic to draw");
            keys.push_back(*key);
            std::vector<std::string> row;
            if (!MakeFolder(names[i], *key, deals[i], row))
                return false;
            answers.AddRow(std::move(row));
            stopIfInterrupted();
        }
        const std::string strAnswers = platform::JoinPath(folder.Path(), kAnswersFile);
        if (!answers.Write(strAnswers, strWhy))
            return m_run.Refuse(platform::JoinPath(m_strOut, kAnswersFile), strWhy);
        stopIfInterrupted();
        if (!folder.Commit(strWhy))
            return m_run.Refuse(m_strOut, strWhy);
        PrintSummary(names.size());
        return true;
    }

private:
    void PrintSummary(std::size_t nStudents)
    {
        const std::string strAnswers = platform::JoinPath(m_strOut, kAnswersFile);
        m_run.out << "Handout for " << nStudents << (nStudents == 1 ? " student" : " students")
                  << " written to " << m_strOut << ": a folder each with " << kKnownPlainFile
                  << ", " << kKnownCipherFile << ", " << kSecretCipherFile << " and " << kTaskFile
                  << ".\n";
        m_run.out << "Known pictures: "
                  << (m_bVaryKnowns ? "the demo's, in a variant of each student's own"
                                    : Names(m_knowns))
                  << "; secret pictures: "
                  << (m_bMakeSecrets ? "made for each student"
                                     : Names(m_secrets) + ", in a copy of each student's own")
                  << ".\n";
        m_run.out << "Keys and the digests of the secret pictures: " << strAnswers
                  << " (keep it from the students; 'vorn-cli grade " << strAnswers
                  << " DIR' grades what they hand in).\n";
    }

    // Reads each picture once, one at a time, and keeps its size and how
    // much of the attack it carries; a file that does not open is left out.
    bool Measure(const std::vector<PictureSource>& files, std::vector<DealtPicture>& pictures)
    {
        for (const PictureSource& source : files)
        {
            GreyImage grey;
            std::string strWhy;
            const PictureRead read = ReadDealtPicture(m_run, source, grey, strWhy);
            if (read == PictureRead::Failed)
                return false;
            if (read == PictureRead::LeftOut)
            {
                Note(source.strPath + " is left out: " + strWhy);
                continue;
            }
            DealtPicture picture;
            picture.source = source;
            picture.nWidth = grey.nWidth;
            picture.nHeight = grey.nHeight;
            const std::uint64_t nAll[] = {picture.Bytes()};
            picture.nDetermined = DeterminedAmongFirst(grey, nAll).begin()->second;
            pictures.push_back(std::move(picture));
        }
        return true;
    }

    void Note(const std::string& strText) const
    {
        m_run.err << "vorn-cli: note: " << PrintableText(strText) << '\n';
    }

    static std::string Where(const DealtPicture& picture)
    {
        return picture.source.strPath.empty() ? picture.source.strName : picture.source.strPath;
    }

    // A folder given alone is split in two: the larger half of the pictures
    // that carry the attack become the known ones, the rest the secret ones,
    // so that no picture is both.
    void Split()
    {
        std::vector<DealtPicture> all = std::move(m_knowns);
        m_knowns.clear();
        std::stable_sort(all.begin(), all.end(),
                         [](const DealtPicture& a, const DealtPicture& b)
                         { return a.Bytes() > b.Bytes(); });
        const std::size_t nKnownWanted = (all.size() + 1) / 2;
        for (DealtPicture& picture : all)
        {
            if (m_knowns.size() < nKnownWanted &&
                CarriesTheAttack(picture.nDetermined, picture.Bytes()))
                m_knowns.push_back(std::move(picture));
            else
                m_secrets.push_back(std::move(picture));
        }
    }

    bool CollectPictures()
    {
        const bool bKnownDir = m_run.HasOption("--pictures");
        const bool bSecretDir = m_run.HasOption("--secrets");
        std::vector<PictureSource> knownFiles, secretFiles;
        if (bKnownDir && bSecretDir)
        {
            std::error_code ec;
            if (std::filesystem::equivalent(platform::PathOfUtf8(m_run.Option("--pictures")),
                                            platform::PathOfUtf8(m_run.Option("--secrets")), ec))
                return m_run.Refuse("handout", "--pictures and --secrets name the same folder; "
                                               "a picture is never both known and secret");
        }
        if (bKnownDir && !ListPictureFolder(m_run, m_run.Option("--pictures"), knownFiles))
            return false;
        if (!bKnownDir)
        {
            knownFiles = BuiltInPictures();
            m_bVaryKnowns = true;
        }
        if (bSecretDir && !ListPictureFolder(m_run, m_run.Option("--secrets"), secretFiles))
            return false;
        m_bMakeSecrets = !bKnownDir && !bSecretDir;
        if (!Measure(knownFiles, m_knowns) || !Measure(secretFiles, m_secrets))
            return false;
        if (bKnownDir && !bSecretDir)
        {
            if (m_knowns.size() < 2)
                return m_run.Refuse(m_run.Option("--pictures"),
                                    "fewer than two pictures open; a handout needs a known "
                                    "and a secret picture (or give --secrets DIR)");
            Split();
        }
        if (bSecretDir && m_secrets.empty())
            return m_run.Refuse(m_run.Option("--secrets"), "no picture opens");

        // Known pictures that cannot carry the attack: a blank page, a flat area.
        std::vector<DealtPicture> knowns;
        for (DealtPicture& picture : m_knowns)
        {
            if (CarriesTheAttack(picture.nDetermined, picture.Bytes()))
                knowns.push_back(std::move(picture));
            else
                Note(Where(picture) + " is left out as a known picture: its pair determines " +
                     ShareText(picture.nDetermined, picture.Bytes()) +
                     " of the rotations, and a known picture must determine 80 %");
        }
        m_knowns = std::move(knowns);
        if (m_knowns.empty())
            return m_run.Refuse("handout", "no known picture determines 80 % of the rotations "
                                           "(a picture of flat areas, or of black and white, "
                                           "cannot carry the attack)");
        return MeasureAgainstSecrets();
    }

    // The sizes the secret pictures have.
    std::vector<std::uint64_t> SecretSizes() const
    {
        std::vector<std::uint64_t> sizes;
        if (m_bMakeSecrets)
            sizes.push_back(std::uint64_t{kSecretPictureSide} * kSecretPictureSide);
        for (const DealtPicture& picture : m_secrets)
            sizes.push_back(picture.Bytes());
        std::sort(sizes.begin(), sizes.end());
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        return sizes;
    }

    bool Fits(const DealtPicture& known, std::uint64_t nSecretBytes) const
    {
        return known.Bytes() >= nSecretBytes &&
               CarriesTheAttack(known.DeterminedAmongFirst(nSecretBytes), nSecretBytes);
    }

    // How much of each secret size each known picture determines, read
    // again one at a time where a secret is smaller than it; then the
    // secret pictures that no known one carries are left out.
    bool MeasureAgainstSecrets()
    {
        const std::vector<std::uint64_t> sizes = SecretSizes();
        for (DealtPicture& known : m_knowns)
        {
            std::vector<std::uint64_t> smaller;
            for (const std::uint64_t nSize : sizes)
                if (nSize < known.Bytes())
                    smaller.push_back(nSize);
            if (smaller.empty())
                continue;
            GreyImage grey;
            std::string strWhy;
            if (const PictureRead read = ReadDealtPicture(m_run, known.source, grey, strWhy);
                read != PictureRead::Read)
                return read == PictureRead::Failed ? false : m_run.Refuse(Where(known), strWhy);
            known.determinedAmongFirst = DeterminedAmongFirst(grey, smaller);
        }
        auto carried = [&](std::uint64_t nBytes)
        {
            return std::any_of(m_knowns.begin(), m_knowns.end(),
                               [&](const DealtPicture& known) { return Fits(known, nBytes); });
        };
        std::vector<DealtPicture> secrets;
        for (DealtPicture& picture : m_secrets)
        {
            if (carried(picture.Bytes()))
                secrets.push_back(std::move(picture));
            else
                Note(Where(picture) + " is left out as a secret picture: no known picture is as "
                                      "large and determines 80 % of its rotations");
        }
        m_secrets = std::move(secrets);
        if (m_bMakeSecrets && !carried(sizes.front()))
            return m_run.Refuse("handout", "no known picture is as large as the secret pictures "
                                           "and determines 80 % of their rotations");
        if (!m_bMakeSecrets && m_secrets.empty())
            return m_run.Refuse("handout", "no secret picture is left that a known picture "
                                           "carries the attack to");
        return true;
    }

    static void Shuffle(std::vector<std::size_t>& deck)
    {
        for (std::size_t i = deck.size(); i > 1; --i)
            std::swap(deck[i - 1], deck[static_cast<std::size_t>(platform::Random()) % i]);
    }

    // The secret pictures go round in a shuffled order, so that they are
    // shared out evenly; each student's known picture is drawn from those
    // that carry the attack to their secret one.
    std::vector<Deal> DealPictures(std::size_t nStudents) const
    {
        std::vector<std::size_t> deck(m_secrets.size());
        for (std::size_t i = 0; i < deck.size(); ++i)
            deck[i] = i;
        Shuffle(deck);
        std::vector<Deal> deals(nStudents);
        for (std::size_t s = 0; s < nStudents; ++s)
        {
            Deal& deal = deals[s];
            if (!m_bMakeSecrets)
                deal.nSecret = deck[s % deck.size()];
            const std::uint64_t nSecretBytes =
                m_bMakeSecrets ? std::uint64_t{kSecretPictureSide} * kSecretPictureSide
                               : m_secrets[deal.nSecret].Bytes();
            std::vector<std::size_t> fitting;
            for (std::size_t k = 0; k < m_knowns.size(); ++k)
                if (Fits(m_knowns[k], nSecretBytes))
                    fitting.push_back(k);
            deal.nKnown = fitting[static_cast<std::size_t>(platform::Random()) % fitting.size()];
        }
        return deals;
    }

    // The student's known picture, in a variant of their own when it is the
    // demo's: one that still carries the attack to their secret picture.
    bool KnownPicture(const Deal& deal, std::uint64_t nSecretBytes, GreyImage& known,
                      std::string& strName)
    {
        const DealtPicture& picture = m_knowns[deal.nKnown];
        std::string strWhy;
        if (const PictureRead read = ReadDealtPicture(m_run, picture.source, known, strWhy);
            read != PictureRead::Read)
            return read == PictureRead::Failed ? false : m_run.Refuse(Where(picture), strWhy);
        strName = picture.source.strName;
        if (!m_bVaryKnowns)
            return true;
        for (int nDraw = 0; nDraw < kCopyDraws; ++nDraw)
        {
            const PictureVariant variant = DrawVariant(known);
            GreyImage varied = MakeVariant(known, variant);
            const std::uint64_t nSizes[] = {nSecretBytes};
            if (CarriesTheAttack(DeterminedAmongFirst(varied, nSizes).begin()->second,
                                 nSecretBytes))
            {
                known = std::move(varied);
                strName += " (" + VariantText(variant) + ")";
                return true;
            }
        }
        return true; // as it is, which carries it
    }

    // The student's secret picture, their own: made from their seed, or
    // their own copy of a lecturer's picture.
    bool SecretPicture(const Deal& deal, std::uint64_t nSeed, GreyImage& secret,
                       std::string& strName)
    {
        if (m_bMakeSecrets)
        {
            secret = MakeSecretPicture(nSeed);
            strName = "made from seed " + Hex(nSeed);
            return true;
        }
        const DealtPicture& picture = m_secrets[deal.nSecret];
        std::string strWhy;
        if (const PictureRead read = ReadDealtPicture(m_run, picture.source, secret, strWhy);
            read != PictureRead::Read)
            return read == PictureRead::Failed ? false : m_run.Refuse(Where(picture), strWhy);
        MakeOwnCopy(secret, nSeed);
        strName = picture.source.strName + " (own copy, seed " + Hex(nSeed) + ")";
        return true;
    }

    // Saves into the temporary folder; a failure names the file where the
    // handout would have put it.
    bool Save(CDib& dib, const std::string& strStudent, const char* pszFile)
    {
        const std::string strPath =
            platform::JoinPath(platform::JoinPath(m_strStaged, strStudent), pszFile);
        return SaveForCli(m_run,
                          platform::JoinPath(platform::JoinPath(m_strOut, strStudent), pszFile),
                          [&]
                          {
                              dib.Save(strPath);
                              return dib.LastOutcome();
                          });
    }

    bool MakeFolder(const std::string& strStudent, const FullKey& key, const Deal& deal,
                    std::vector<std::string>& row)
    {
        const std::string strDir = platform::JoinPath(m_strStaged, strStudent);
        std::error_code ec;
        std::filesystem::create_directory(platform::PathOfUtf8(strDir), ec);
        if (ec)
            return m_run.Refuse(platform::JoinPath(m_strOut, strStudent),
                                "cannot create the folder: " + ec.message());
        GreyImage known, secret;
        std::string strKnown, strSecret;
        CDib knownPlain, knownCipher, secretPlain, secretCipher;
        // Every secret file is the student's alone, and none is a known picture.
        for (int nDraw = 0;; ++nDraw)
        {
            const std::uint64_t nSeed = DrawSeed();
            if (!SecretPicture(deal, nSeed, secret, strSecret))
                return false;
            if (!DibFromGreyImage(secret, secretPlain))
                return m_run.host.Failed() ? false : m_run.Refuse("handout", "out of memory");
            const std::string strDigest = FileDigest(secretPlain);
            if (!m_knownDigests.contains(strDigest) && m_secretDigests.insert(strDigest).second)
                break;
            if (nDraw == kCopyDraws)
                return m_run.Refuse("handout", "the secret pictures keep coming out alike");
        }
        const std::uint64_t nSecretBytes =
            static_cast<std::uint64_t>(secret.nWidth) * static_cast<std::uint64_t>(secret.nHeight);
        if (!KnownPicture(deal, nSecretBytes, known, strKnown))
            return false;
        if (!DibFromGreyImage(known, knownPlain))
            return m_run.host.Failed() ? false : m_run.Refuse("handout", "out of memory");
        const std::string strKnownDigest = FileDigest(knownPlain);
        if (m_secretDigests.contains(strKnownDigest))
            return m_run.Refuse("handout",
                                m_knowns[deal.nKnown].source.strName + " is also a secret picture");
        m_knownDigests.insert(strKnownDigest);
        const std::uint64_t nSizes[] = {nSecretBytes};
        const std::uint64_t nDetermined = DeterminedAmongFirst(known, nSizes).begin()->second;
        if (!EncryptCopy(knownPlain, key.key, key.nArithmetic, knownCipher) ||
            !EncryptCopy(secretPlain, key.key, key.nArithmetic, secretCipher))
            return m_run.host.Failed()
                       ? false
                       : m_run.Refuse("handout", "a picture could not be encrypted");
        if (!Save(knownPlain, strStudent, kKnownPlainFile) ||
            !Save(knownCipher, strStudent, kKnownCipherFile) ||
            !Save(secretCipher, strStudent, kSecretCipherFile))
            return false;
        if (const std::string strWhy =
                SaveWholeFile(platform::JoinPath(strDir, kTaskFile), TaskSheet(strStudent));
            !strWhy.empty())
            return m_run.Refuse(
                platform::JoinPath(platform::JoinPath(m_strOut, strStudent), kTaskFile), strWhy);
        row = {strStudent,
               std::to_string(key.key.Alpha) + " " + std::to_string(key.key.Beta) + " " +
                   std::to_string(key.key.x0),
               ArithmeticWord(key.nArithmetic),
               FileDigest(secretPlain),
               strKnown,
               strSecret,
               FormatRatio(nDetermined, nSecretBytes)};
        return true;
    }

    CCliRun& m_run;
    std::string m_strOut;
    std::string m_strStaged; // the temporary folder the handout is written into
    std::vector<DealtPicture> m_knowns;
    std::vector<DealtPicture> m_secrets;
    bool m_bVaryKnowns = false;  // the demo's pictures, varied for each student
    bool m_bMakeSecrets = false; // secret pictures made for each student
    std::set<std::string> m_secretDigests;
    std::set<std::string> m_knownDigests;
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
               {"--students", "--names", "--arithmetic", "--pictures", "--secrets", "--seed"},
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
                   "Known pictures come from --pictures DIR, else from the demo (varied for\n"
                   "each student); secret pictures from --secrets DIR, else from a split of\n"
                   "--pictures DIR, else they are made for each student. No secret file is\n"
                   "another's or a known picture: a shared one gets +-1 grey levels of the\n"
                   "student's own. Pictures are dealt in 8-bit grey, their width cut to a\n"
                   "multiple of 4; a known picture must determine 80 % of its secret's\n"
                   "rotations. OUTDIR must be new or empty; it appears whole or not at all.\n"
                   "With --seed the handout repeats byte for byte: keep the seed as secret\n"
                   "as the answers. 30 students when neither --students nor --names is given."});
    table.AddOption({"--students", "--students N", "handout makes folders for N students", true});
    table.AddOption(
        {"--names", "--names FILE", "handout names the students, one a line (UTF-8)", true});
    table.AddOption(
        {"--arithmetic", "--arithmetic fixed8|ieee|mixed", "handout's keys (mixed: either)", true});
    table.AddOption({"--pictures", "--pictures DIR",
                     "handout takes its known pictures from this folder", true});
    table.AddOption(
        {"--secrets", "--secrets DIR", "handout takes its secret pictures from this folder", true});
}
