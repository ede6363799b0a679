// SPDX-License-Identifier: MIT
// grade ANSWERS DIR: what each student of a handout handed in, against the
// answers: the share of their secret picture restored byte for byte, and
// whether the key they give is one of theirs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "cipher/EncryptCopy.h"
#include "cipher/KeyText.h"
#include "cipher/PixelCount.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CsvTable.h"
#include "cli/FileStatus.h"
#include "cli/Handout.h"
#include "cli/Sha256.h"
#include "image/Dib.h"
#include "image/DibPixels.h"
#include "image/PngCodec.h"
#include "measure/FigureText.h"
#include "measure/KeyClasses.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Utf8Path.h"

namespace
{
namespace fs = std::filesystem;

// How much of key.txt is read: a key is a line.
constexpr UINT kKeyFileBytes = 4096;

// One row of the answers.
struct Answer
{
    std::string strStudent;
    FullKey key;
    std::string strDigest;
};

// What a path is, links not followed.
fs::file_type TypeOf(const std::string& strPath)
{
    std::error_code ec;
    return fs::symlink_status(platform::PathOfUtf8(strPath), ec).type();
}

bool ReadAnswers(CCliRun& run, const std::string& strPath, std::vector<Answer>& answers)
{
    std::string strText;
    if (const std::string strWhy = ReadWholeFile(strPath, strText); !strWhy.empty())
        return run.Refuse(strPath, strWhy);
    if (strText.starts_with("\xEF\xBB\xBF")) // a byte-order mark, as spreadsheets write
        strText.erase(0, 3);
    std::vector<std::vector<std::string>> rows = ParseCsv(strText);
    for (auto& row : rows)
        for (std::string& strField : row)
            strField = CsvValue(strField);
    auto column = [&](const char* pszName) -> std::size_t
    {
        const auto& header = rows.empty() ? std::vector<std::string>{} : rows.front();
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), pszName) -
                                        header.begin());
    };
    const std::size_t nStudent = column("student"), nKey = column("key"),
                      nArithmetic = column("arithmetic"), nDigest = column("secret_sha256");
    if (rows.empty() || std::max({nStudent, nKey, nArithmetic, nDigest}) >= rows.front().size())
        return run.Refuse(strPath, "not the answers of a handout (their columns are student, "
                                   "key, arithmetic and secret_sha256)");
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        const auto& row = rows[r];
        if (std::all_of(row.begin(), row.end(), [](const std::string& s) { return s.empty(); }))
            continue; // an empty line, as spreadsheets leave them
        const std::string strRow = "row " + std::to_string(r + 1) + ": ";
        if (row.size() != rows.front().size())
            return run.Refuse(strPath, strRow + "not as many fields as the header");
        if (const std::string strWhy = StudentNameProblem(row[nStudent]); !strWhy.empty())
            return run.Refuse(strPath, strRow + strWhy);
        const std::optional<KeyReading> key = ReadKeyText(row[nKey] + " " + row[nArithmetic]);
        if (!key || !key->arithmetic || !key->key.IsValid())
            return run.Refuse(strPath, strRow + "holds no key");
        answers.push_back({row[nStudent], {key->key, *key->arithmetic}, row[nDigest]});
    }
    return true;
}

// What one student's folder earned.
struct Grade
{
    std::string strImage;        // the image graded, or empty
    std::uint64_t nRestored = 0; // grey levels of the secret picture equal to it
    std::uint64_t nBytes = 0;    // the secret picture's pixels
    std::string strKeyGiven;     // key.txt's key, as KeyField words it
    std::string strKeyVerdict;   // "yes", "no", "incomplete", or empty when none was given
    std::vector<std::string> notes;
    // Digests of the secret picture and of what was handed in, size and
    // levels, for naming whose picture a hand-in is; empty when unknown.
    std::string strSecretDigest;
    std::string strHandInDigest;
};

// The grey level of each pixel, top row first: through the palette, and for
// more bits a pixel where red, green and blue are equal; -1 elsewhere.
std::vector<int> GreyLevelsOf(const CDib& dib)
{
    std::vector<int> levels;
    levels.reserve(static_cast<std::size_t>(dib.m_nWidth) *
                   static_cast<std::size_t>(dib.m_nHeight));
    for (LONG y = 0; y < dib.m_nHeight; ++y)
        for (LONG x = 0; x < dib.m_nWidth; ++x)
        {
            const PixelColour c = PixelColourAt(dib, x, y);
            levels.push_back(c.r == c.g && c.g == c.b ? c.r : -1);
        }
    return levels;
}

// A digest of a picture's size and grey levels; empty when a pixel is not grey.
std::string LevelsDigest(const CDib& dib, const std::vector<int>& levels)
{
    std::vector<BYTE> bytes;
    bytes.reserve(levels.size() + 8);
    for (const LONG n : {dib.m_nWidth, dib.m_nHeight})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(n) >> (8 * i)));
    for (const int nLevel : levels)
    {
        if (nLevel < 0)
            return {};
        bytes.push_back(static_cast<BYTE>(nLevel));
    }
    return Sha256Hex(bytes);
}

// A share rounded down, so that only every byte right reads 100.00 %.
std::string ShareRoundedDown(std::uint64_t nPart, std::uint64_t nWhole)
{
    // Parts are pixel counts, below 2^32: times 10000 they fit 64 bits.
    const std::uint64_t nHundredths = nWhole == 0 ? 0 : nPart * 10000 / nWhole;
    char sz[32];
    std::snprintf(sz, sizeof sz, "%llu.%02llu %%",
                  static_cast<unsigned long long>(nHundredths / 100),
                  static_cast<unsigned long long>(nHundredths % 100));
    return sz;
}

std::string SizeText(const CDib& dib)
{
    return std::to_string(dib.m_nWidth) + " × " + std::to_string(dib.m_nHeight);
}

class CGrader
{
public:
    CGrader(CCliRun& run, std::string strAnswers, std::string strDir)
        : m_run(run), m_strAnswers(std::move(strAnswers)), m_strDir(std::move(strDir)),
          m_strHandout(platform::Utf8OfPath(platform::PathOfUtf8(m_strAnswers).parent_path()))
    {
    }

    bool Run()
    {
        std::vector<Answer> answers;
        if (!ReadAnswers(m_run, m_strAnswers, answers))
            return false;
        if (TypeOf(m_strDir) != fs::file_type::directory)
            return m_run.Refuse(m_strDir, TypeOf(m_strDir) == fs::file_type::not_found
                                              ? "no such folder of hand-ins"
                                              : "not a folder of hand-ins");
        const std::string strCsv =
            m_run.HasOption("--csv")
                ? m_run.Option("--csv")
                : platform::JoinPath(m_strHandout.empty() ? "." : m_strHandout, kGradesFile);
        if (const std::string strWhy = OutputProblem(strCsv, answers); !strWhy.empty())
            return m_run.Refuse(strCsv, strWhy);

        std::vector<Grade> grades(answers.size());
        for (std::size_t i = 0; i < answers.size(); ++i)
            if (!GradeStudent(answers[i], grades[i]))
                return false;
        NameWhoseItIs(answers, grades);

        CsvTable csv({"student", "restored_bytes", "secret_bytes", "restored_share", "key_given",
                      "key_equivalent", "file", "note"});
        std::size_t nWhole = 0;
        for (std::size_t i = 0; i < answers.size(); ++i)
        {
            const Grade& grade = grades[i];
            nWhole += grade.nBytes > 0 && grade.nRestored == grade.nBytes ? 1 : 0;
            Print(answers[i], grade);
            std::string strNotes;
            for (const std::string& strNote : grade.notes)
                strNotes += (strNotes.empty() ? "" : "; ") + strNote;
            csv.AddRow({answers[i].strStudent, std::to_string(grade.nRestored),
                        std::to_string(grade.nBytes), FormatRatio(grade.nRestored, grade.nBytes),
                        grade.strKeyGiven, grade.strKeyVerdict, grade.strImage, strNotes});
        }
        std::string strWhy;
        if (!csv.Write(strCsv, strWhy, m_run.HasOption("--append")))
            return m_run.Refuse(strCsv, strWhy);
        m_run.out << nWhole << " of " << answers.size()
                  << (answers.size() == 1 ? " student" : " students")
                  << " restored the whole secret picture; the grades are in " << strCsv << ".\n";
        return true;
    }

private:
    // Why the grades may not go to strCsv: the answers themselves, a link
    // (which a student may have planted), not a regular file, or a file
    // inside a student's folder, which the student can read and write.
    std::string OutputProblem(const std::string& strCsv, const std::vector<Answer>& answers) const
    {
        const fs::path output = platform::PathOfUtf8(strCsv);
        std::error_code ec;
        const fs::file_type type = TypeOf(strCsv);
        if (type == fs::file_type::symlink)
            return "is a link; the grades are not written through links";
        if (type != fs::file_type::not_found && type != fs::file_type::regular)
            return "not a regular file";
        if (type == fs::file_type::regular &&
            fs::equivalent(output, platform::PathOfUtf8(m_strAnswers), ec))
            return "is the answers file; the grades never go over it";
        const fs::path where = fs::weakly_canonical(output, ec);
        for (const Answer& answer : answers)
        {
            std::error_code ecFolder;
            const fs::path folder = fs::weakly_canonical(
                platform::PathOfUtf8(m_strDir) / platform::PathOfUtf8(answer.strStudent), ecFolder);
            if (ec || ecFolder)
                continue;
            const auto [itFolder, itWhere] =
                std::mismatch(folder.begin(), folder.end(), where.begin(), where.end());
            if (itFolder == folder.end())
                return "lies in " + PrintableText(answer.strStudent) +
                       "'s folder, which the student can read and write";
        }
        return {};
    }

    // The student's secret picture: their secret cipher image, from the
    // handout's own folder when it is there, decrypted with their key and
    // checked against the digest the handout wrote. False only when the run
    // must stop (out of memory); bSecret tells whether it was found.
    bool SecretPicture(const Answer& answer, CDib& secret, bool& bSecret, Grade& grade)
    {
        bSecret = false;
        std::string strCipher = platform::JoinPath(
            platform::JoinPath(m_strHandout, answer.strStudent), kSecretCipherFile);
        if (TypeOf(strCipher) != fs::file_type::regular)
            strCipher = platform::JoinPath(platform::JoinPath(m_strDir, answer.strStudent),
                                           kSecretCipherFile);
        CDib cipher;
        std::string strWhy;
        if (!LoadQuietly(m_run, strCipher, cipher, strWhy))
        {
            // The grader's own memory, not the student's doing: the run stops.
            if (m_run.host.Failed() || strWhy == kOutOfMemory)
                return m_run.host.Failed() ? false : m_run.Refuse(strCipher, strWhy);
            grade.notes.push_back(strCipher + ": " + strWhy);
            return true;
        }
        if (!DecryptCopy(cipher, answer.key.key, answer.key.nArithmetic, secret))
            return m_run.host.Failed() ? false
                                       : m_run.Refuse(strCipher, "out of memory to decrypt it");
        if (Sha256Hex({secret.m_lpBuf, secret.m_dwFileSize}) != answer.strDigest)
        {
            grade.notes.push_back(strCipher + " is not the secret cipher image handed out");
            return true;
        }
        bSecret = true;
        return true;
    }

    // Loads a student's image within what a picture of the secret's size
    // needs; false with the reason in strWhy. Nothing of it stops the run:
    // its messages are the student's, not the grader's.
    bool LoadHandIn(const std::string& strPath, const CDib* pSecret, CDib& dib, std::string& strWhy)
    {
        if (TypeOf(strPath) != fs::file_type::regular)
        {
            strWhy = "is a link or not a regular file, not a picture handed in";
            return false;
        }
        std::error_code ec;
        const std::uint64_t nSize = fs::file_size(platform::PathOfUtf8(strPath), ec);
        const std::uint64_t nLimit = pSecret == nullptr
                                         ? std::uint64_t{1} << 30
                                         : 4 * static_cast<std::uint64_t>(pSecret->m_nWidth) *
                                                   static_cast<std::uint64_t>(pSecret->m_nHeight) +
                                               (std::uint64_t{1} << 20);
        if (ec || nSize > nLimit)
        {
            strWhy = ec ? ec.message()
                        : "is " + std::to_string(nSize) + " bytes, more than a picture of the " +
                              "secret's size takes (" + std::to_string(nLimit) + ")";
            return false;
        }
        if (pSecret != nullptr && !PngSizeFits(strPath, *pSecret, strWhy))
            return false;
        CMessageBoxCapture boxes;
        std::string strNotes;
        bool bLoaded = false;
        try
        {
            bLoaded = LoadQuietly(m_run, strPath, dib, strWhy, strNotes);
        }
        catch (const std::bad_alloc&)
        {
            strWhy = kOutOfMemory;
            return false;
        }
        if (bLoaded && boxes.Boxes().empty())
            return true;
        if (strWhy.empty() || strWhy == "cannot be loaded")
            strWhy = "cannot be loaded" + (boxes.Boxes().empty()
                                               ? std::string()
                                               : " (" + boxes.Boxes().front().strText + ")");
        return false;
    }

    // A PNG declares its size before its pixels: one of another size than
    // the secret's is not decoded at all.
    static bool PngSizeFits(const std::string& strPath, const CDib& secret, std::string& strWhy)
    {
        CFile file;
        BYTE signature[8] = {};
        if (!file.Open(strPath, CFile::modeRead) ||
            file.Read(signature, sizeof signature) != sizeof signature ||
            !HasPngSignature(signature))
            return true; // not a PNG: the loader says what it is
        file.Seek(0, CFile::begin);
        CPngReader reader(file);
        CPngInfo info;
        std::string strInfoWhy;
        if (!reader.ReadInfo(info, strInfoWhy))
            return true;
        if (info.nWidth == static_cast<std::uint32_t>(secret.m_nWidth) &&
            info.nHeight == static_cast<std::uint32_t>(secret.m_nHeight))
            return true;
        strWhy = "is " + std::to_string(info.nWidth) + " × " + std::to_string(info.nHeight) +
                 ", the secret picture " + SizeText(secret);
        return false;
    }

    bool GradeStudent(const Answer& answer, Grade& grade)
    {
        const std::string strFolder = platform::JoinPath(m_strDir, answer.strStudent);
        CDib secret;
        bool bSecret = false;
        if (!SecretPicture(answer, secret, bSecret, grade))
            return false;
        std::vector<int> secretLevels;
        if (bSecret)
        {
            secretLevels = GreyLevelsOf(secret);
            grade.nBytes = secretLevels.size();
            grade.strSecretDigest = LevelsDigest(secret, secretLevels);
        }

        for (const char* pszName : kBrokenFiles)
            if (grade.strImage.empty() &&
                TypeOf(platform::JoinPath(strFolder, pszName)) != fs::file_type::not_found)
                grade.strImage = platform::JoinPath(strFolder, pszName);
        CDib broken;
        std::string strWhy;
        if (grade.strImage.empty())
            grade.notes.push_back(std::string("no ") + kBrokenFiles[0] + " or " + kBrokenFiles[1] +
                                  " handed in");
        else if (!LoadHandIn(grade.strImage, bSecret ? &secret : nullptr, broken, strWhy))
            grade.notes.push_back(grade.strImage + ": " + strWhy);
        else
        {
            const std::vector<int> levels = GreyLevelsOf(broken);
            grade.strHandInDigest = LevelsDigest(broken, levels);
            const bool bSameSize =
                broken.m_nWidth == secret.m_nWidth && broken.m_nHeight == secret.m_nHeight;
            if (bSecret && !bSameSize)
                grade.notes.push_back(grade.strImage + " is " + SizeText(broken) +
                                      ", the secret picture " + SizeText(secret));
            if (bSecret && bSameSize)
                for (std::size_t i = 0; i < secretLevels.size(); ++i)
                    grade.nRestored += levels[i] == secretLevels[i] ? 1 : 0;
        }
        GradeKey(strFolder, answer, bSecret ? CipherPixelCount(secret) : 0, grade);
        return true;
    }

    // A hand-in that is not the student's own picture but a classmate's,
    // byte for byte: a note for the lecturer.
    static void NameWhoseItIs(const std::vector<Answer>& answers, std::vector<Grade>& grades)
    {
        std::map<std::string, std::size_t> owners;
        for (std::size_t i = 0; i < grades.size(); ++i)
            if (!grades[i].strSecretDigest.empty())
                owners.emplace(grades[i].strSecretDigest, i);
        for (std::size_t i = 0; i < grades.size(); ++i)
        {
            Grade& grade = grades[i];
            if (grade.strHandInDigest.empty() || grade.strHandInDigest == grade.strSecretDigest)
                continue;
            if (const auto it = owners.find(grade.strHandInDigest); it != owners.end())
                grade.notes.push_back(grade.strImage + " is " +
                                      PrintableText(answers[it->second].strStudent) +
                                      "'s secret picture, byte for byte");
        }
    }

    // The first kKeyFileBytes of a regular file; false with the reason.
    static bool ReadKeyFile(const std::string& strPath, std::string& strText, std::string& strWhy)
    {
        if (TypeOf(strPath) != fs::file_type::regular)
        {
            strWhy = "is a link or not a regular file";
            return false;
        }
        CFile file;
        CFileException error;
        if (!file.Open(strPath, CFile::modeRead, &error))
        {
            strWhy = platform::FileErrorText(error);
            return false;
        }
        try
        {
            strText.resize(kKeyFileBytes);
            strText.resize(file.Read(strText.data(), kKeyFileBytes));
        }
        catch (const CFileException& e)
        {
            strWhy = platform::FileErrorText(e);
            return false;
        }
        return true;
    }

    // Whether key.txt names a key that turns every pixel of the secret
    // picture as the student's own key does.
    void GradeKey(const std::string& strFolder, const Answer& answer, LONG nPixels, Grade& grade)
    {
        const std::string strPath = platform::JoinPath(strFolder, kKeyFile);
        if (TypeOf(strPath) == fs::file_type::not_found)
            return;
        std::string strText, strWhy;
        if (!ReadKeyFile(strPath, strText, strWhy))
        {
            grade.notes.push_back(strPath + ": " + strWhy);
            return;
        }
        const std::optional<KeyReading> written = ReadKeyText(strText);
        if (!written)
        {
            grade.notes.push_back(strPath + " names no key");
            return;
        }
        const CCipherKey& key = written->key;
        if (!written->arithmetic)
        {
            grade.strKeyGiven = std::to_string(key.Alpha) + " " + std::to_string(key.Beta) + " " +
                                std::to_string(key.x0);
            grade.strKeyVerdict = "incomplete";
            return;
        }
        const FullKey given{key, *written->arithmetic};
        grade.strKeyGiven = KeyField(given);
        grade.strKeyVerdict =
            key.IsValid() && nPixels > 0 && TurnAlike(given, answer.key, nPixels) ? "yes" : "no";
    }

    void Print(const Answer& answer, const Grade& grade)
    {
        std::ostream& os = m_run.out;
        os << PrintableText(answer.strStudent) << ": "
           << ShareRoundedDown(grade.nRestored, grade.nBytes) << " (" << grade.nRestored << " of "
           << grade.nBytes << " bytes)";
        if (grade.strKeyVerdict == "yes")
            os << "; key " << grade.strKeyGiven << ": one of theirs";
        else if (grade.strKeyVerdict == "no")
            os << "; key " << grade.strKeyGiven << ": not theirs";
        else if (grade.strKeyVerdict == "incomplete")
            os << "; key " << grade.strKeyGiven << ": incomplete: the arithmetic is missing";
        for (const std::string& strNote : grade.notes)
            os << "; " << PrintableText(strNote);
        os << '\n';
    }

    CCliRun& m_run;
    std::string m_strAnswers;
    std::string m_strDir;
    std::string m_strHandout; // the folder of the answers, where the handout was written
};

bool Grade(CCliRun& run, std::span<const std::string> args)
{
    return CGrader(run, args[0], args[1]).Run();
}
} // namespace

void AddGradeCommand(CCliCommandTable& table)
{
    table.Add({"grade",
               "grade ANSWERS DIR",
               "grade what the students of a handout hand in",
               2,
               2,
               Grade,
               {"--csv", "--append"},
               std::string("For each student of ANSWERS (a handout's answers.csv), DIR/STUDENT\n"
                           "holds what they hand in: ") +
                   kBrokenFiles[0] + " (or " + kBrokenFiles[1] +
                   "), the secret picture as they\n"
                   "restored it, and " +
                   kKeyFile +
                   " if they found the key (a line such as 3 6 151 ieee,\n"
                   "or any key line vorn-cli or the window prints). Grade prints the share\n"
                   "of the secret picture's grey levels restored exactly (a picture of any\n"
                   "bit count: grey through its palette, or where red, green and blue are\n"
                   "equal) and whether the key turns every pixel as theirs does, and writes\n"
                   "both to grades.csv beside ANSWERS (or --csv FILE; never the answers, a\n"
                   "link or a file in a student's folder). The secret cipher image comes\n"
                   "from the handout beside ANSWERS, else from DIR/STUDENT; its decryption\n"
                   "must match the digest. A hand-in that is a classmate's secret picture\n"
                   "is named as such."});
}
