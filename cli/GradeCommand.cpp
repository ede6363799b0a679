// SPDX-License-Identifier: MIT
// grade ANSWERS DIR: what each student of a handout handed in, against the
// answers: the share of their secret picture restored byte for byte, and
// whether the key they give is one of theirs.
#include <algorithm>
#include <filesystem>
#include <iomanip>

#include "cipher/EncryptCopy.h"
#include "cipher/PixelCount.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CsvTable.h"
#include "cli/FileStatus.h"
#include "cli/Handout.h"
#include "cli/Sha256.h"
#include "image/Dib.h"
#include "measure/FigureText.h"
#include "measure/KeyClasses.h"
#include "platform/core/Utf8Path.h"

namespace
{
// One row of the answers.
struct Answer
{
    std::string strStudent;
    FullKey key;
    std::string strDigest;
};

std::string Join(const std::string& strDir, const std::string& strName)
{
    return platform::Utf8OfPath(platform::PathOfUtf8(strDir) / platform::PathOfUtf8(strName));
}

bool Exists(const std::string& strPath)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::PathOfUtf8(strPath), ec);
}

bool ReadAnswers(CCliRun& run, const std::string& strPath, std::vector<Answer>& answers)
{
    std::string strText;
    if (const std::string strWhy = ReadWholeFile(strPath, strText); !strWhy.empty())
        return run.Refuse(strPath, strWhy);
    const std::vector<std::vector<std::string>> rows = ParseCsv(strText);
    auto column = [&](const char* pszName) -> std::size_t
    {
        const auto& header = rows.empty() ? std::vector<std::string>{} : rows.front();
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), pszName) -
                                        header.begin());
    };
    const std::size_t nStudent = column("student"), nKey = column("key"),
                      nArithmetic = column("arithmetic"), nDigest = column("secret_sha256");
    if (rows.empty() || nDigest >= rows.front().size() ||
        std::max({nStudent, nKey, nArithmetic}) >= rows.front().size())
        return run.Refuse(strPath, "not the answers of a handout (their columns are student, "
                                   "key, arithmetic and secret_sha256)");
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        const auto& row = rows[r];
        const std::optional<WrittenKey> key =
            row.size() == rows.front().size() ? ReadWrittenKey(row[nKey] + " " + row[nArithmetic])
                                              : std::nullopt;
        if (!key || !key->arithmetic || !key->key.IsValid())
            return run.Refuse(strPath, "row " + std::to_string(r + 1) + " holds no key");
        answers.push_back({row[nStudent], {key->key, *key->arithmetic}, row[nDigest]});
    }
    return true;
}

// What one student's folder earned.
struct Grade
{
    std::string strImage;        // the image graded, or empty
    std::uint64_t nRestored = 0; // bytes of the secret picture's pixels equal to it
    std::uint64_t nBytes = 0;    // the secret picture's pixel bytes
    std::string strKeyGiven;     // key.txt's key, as KeyField words it
    std::string strKeyVerdict;   // "yes", "no" or empty when none was given
    std::vector<std::string> notes;
};

// The pixel bytes of the rows, without their fill, bottom row first.
std::vector<BYTE> RowBytes(const CDib& dib)
{
    std::vector<BYTE> bytes;
    const std::size_t nRow = (static_cast<std::size_t>(dib.m_nWidth) * dib.m_nBitCount + 7) / 8;
    for (LONG y = 0; y < dib.m_nHeight; ++y)
    {
        const BYTE* lpRow = dib.m_lpBits + static_cast<std::size_t>(y) * dib.m_nRowBytes;
        bytes.insert(bytes.end(), lpRow, lpRow + nRow);
    }
    return bytes;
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
        CsvTable csv({"student", "restored_bytes", "secret_bytes", "restored_share", "key_given",
                      "key_equivalent", "file", "note"});
        std::size_t nWhole = 0;
        for (const Answer& answer : answers)
        {
            Grade grade;
            if (!GradeStudent(answer, grade))
                return false;
            nWhole += grade.nBytes > 0 && grade.nRestored == grade.nBytes ? 1 : 0;
            Print(answer, grade);
            std::string strNotes;
            for (const std::string& strNote : grade.notes)
                strNotes += (strNotes.empty() ? "" : "; ") + strNote;
            csv.AddRow({answer.strStudent, std::to_string(grade.nRestored),
                        std::to_string(grade.nBytes), FormatRatio(grade.nRestored, grade.nBytes),
                        grade.strKeyGiven, grade.strKeyVerdict, grade.strImage, strNotes});
        }
        const std::string strCsv =
            m_run.HasOption("--csv") ? m_run.Option("--csv") : Join(m_strDir, "grades.csv");
        std::string strWhy;
        if (!csv.Write(strCsv, strWhy, m_run.HasOption("--append")))
            return m_run.Refuse(strCsv, strWhy);
        m_run.out << nWhole << " of " << answers.size()
                  << (answers.size() == 1 ? " student" : " students")
                  << " restored the whole secret picture; the grades are in " << strCsv << ".\n";
        return true;
    }

private:
    // Loads a file of the student's folder; false with a note when it is not
    // there or does not open.
    bool LoadImage(const std::string& strPath, CDib& dib, Grade& grade)
    {
        std::string strWhy;
        if (LoadQuietly(m_run, strPath, dib, strWhy))
            return true;
        grade.notes.push_back(strPath + ": " + strWhy);
        return false;
    }

    // The student's secret picture: their secret cipher image, from the
    // handout's own folder when it is there, decrypted with their key and
    // checked against the digest the handout wrote.
    bool SecretPicture(const Answer& answer, CDib& secret, Grade& grade)
    {
        std::string strCipher = Join(Join(m_strHandout, answer.strStudent), kSecretCipherFile);
        if (!Exists(strCipher))
            strCipher = Join(Join(m_strDir, answer.strStudent), kSecretCipherFile);
        CDib cipher;
        if (!LoadImage(strCipher, cipher, grade))
            return false;
        if (!DecryptCopy(cipher, answer.key.key, answer.key.nArithmetic, secret) ||
            Sha256Hex({secret.m_lpBuf, secret.m_dwFileSize}) != answer.strDigest)
        {
            grade.notes.push_back(strCipher + " is not the secret cipher image handed out");
            return false;
        }
        return true;
    }

    bool GradeStudent(const Answer& answer, Grade& grade)
    {
        const std::string strFolder = Join(m_strDir, answer.strStudent);
        CDib secret;
        const bool bSecret = SecretPicture(answer, secret, grade);
        if (m_run.host.Failed())
            return false;
        std::vector<BYTE> secretBytes;
        if (bSecret)
        {
            secretBytes = RowBytes(secret);
            grade.nBytes = secretBytes.size();
        }

        for (const char* pszName : kBrokenFiles)
            if (grade.strImage.empty() && Exists(Join(strFolder, pszName)))
                grade.strImage = Join(strFolder, pszName);
        CDib broken;
        if (grade.strImage.empty())
            grade.notes.push_back(std::string("no ") + kBrokenFiles[0] + " or " + kBrokenFiles[1] +
                                  " handed in");
        else if (LoadImage(grade.strImage, broken, grade) && bSecret)
        {
            if (broken.m_nWidth != secret.m_nWidth || broken.m_nHeight != secret.m_nHeight ||
                broken.m_nBitCount != secret.m_nBitCount)
                grade.notes.push_back(grade.strImage + " is not of the secret picture's size");
            else
            {
                const std::vector<BYTE> brokenBytes = RowBytes(broken);
                for (std::size_t i = 0; i < secretBytes.size(); ++i)
                    grade.nRestored += brokenBytes[i] == secretBytes[i] ? 1 : 0;
            }
        }
        if (m_run.host.Failed())
            return false;
        GradeKey(strFolder, answer, bSecret ? CipherPixelCount(secret) : 0, grade);
        return true;
    }

    // Whether key.txt names a key that turns every pixel of the secret
    // picture as the student's own key does.
    void GradeKey(const std::string& strFolder, const Answer& answer, LONG nPixels, Grade& grade)
    {
        const std::string strPath = Join(strFolder, kKeyFile);
        if (!Exists(strPath))
            return;
        std::string strText;
        if (const std::string strWhy = ReadWholeFile(strPath, strText); !strWhy.empty())
        {
            grade.notes.push_back(strPath + ": " + strWhy);
            return;
        }
        const std::optional<WrittenKey> written = ReadWrittenKey(strText);
        if (!written)
        {
            grade.strKeyVerdict = "no";
            grade.notes.push_back(strPath + " names no key");
            return;
        }
        // Without a word for the arithmetic either will do.
        bool bEquivalent = false;
        for (const ChaosArithmetic n : {Fixed8, Ieee})
        {
            if (written->arithmetic && *written->arithmetic != n)
                continue;
            const FullKey given{written->key, n};
            if (written->key.IsValid() && TurnAlike(given, answer.key, nPixels))
            {
                bEquivalent = true;
                grade.strKeyGiven = KeyField(given);
            }
        }
        if (grade.strKeyGiven.empty())
            grade.strKeyGiven = KeyField({written->key, written->arithmetic.value_or(Ieee)});
        grade.strKeyVerdict = bEquivalent ? "yes" : "no";
    }

    void Print(const Answer& answer, const Grade& grade)
    {
        std::ostream& os = m_run.out;
        os << answer.strStudent << ": " << FormatShare(grade.nRestored, grade.nBytes) << " ("
           << grade.nRestored << " of " << grade.nBytes << " bytes)";
        if (grade.strKeyVerdict == "yes")
            os << "; key " << grade.strKeyGiven << ": one of theirs";
        else if (grade.strKeyVerdict == "no")
            os << "; key " << grade.strKeyGiven << ": not theirs";
        for (const std::string& strNote : grade.notes)
            os << "; " << strNote;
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
    table.Add(
        {"grade",
         "grade ANSWERS DIR",
         "grade what the students of a handout hand in",
         2,
         2,
         Grade,
         {"--csv", "--append"},
         std::string("For each student of ANSWERS (a handout's answers.csv), DIR/STUDENT holds\n"
                     "what they hand in: ") +
             kBrokenFiles[0] + " (or " + kBrokenFiles[1] +
             "), the secret picture as they restored\n"
             "it, and " +
             kKeyFile +
             " if they found the key (a line such as 3 6 151 ieee). Grade\n"
             "prints the share of the secret picture restored byte for byte and whether\n"
             "the key turns every pixel as theirs does, and writes both to DIR/grades.csv\n"
             "(or --csv FILE). The secret cipher image comes from the handout beside\n"
             "ANSWERS, else from DIR/STUDENT; its decryption must match the digest."});
}
