// SPDX-License-Identifier: MIT
// grade: what a class hands in, graded right, without costing the answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CsvTable.h"
#include "cli/Handout.h"
#include "core/cli/CliResult.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "tests/support/BmpFile.h"

namespace
{
namespace fs = std::filesystem;

void WriteText(const std::string& strPath, const std::string& strText)
{
    WriteFileBytes(strPath, {strText.begin(), strText.end()});
}

// A symbolic link, where the system lets a test make one (Wine does not).
bool Link(const std::string& strTarget, const std::string& strLink)
{
    std::error_code ec;
    fs::create_symlink(strTarget, strLink, ec);
    return !ec;
}

std::string ReadText(const std::string& strPath)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(strPath);
    return {bytes.begin(), bytes.end()};
}

// A lab of three and a folder of hand-ins; each student's secret picture,
// decrypted with their key, in `secrets`.
class GradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CliResult made = RunVornCli({"handout", "--names", Names(), "--seed", "4", m_strLab});
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
        const auto rows = ParseCsv(ReadText(m_strLab + "/answers.csv"));
        for (std::size_t r = 1; r < rows.size(); ++r)
        {
            const std::string strStudent = CsvValue(rows[r][0]);
            m_keys[strStudent] = rows[r][1] + " " + rows[r][2];
            fs::create_directories(fs::path(m_strIn) / strStudent);
            std::istringstream key(rows[r][1]);
            std::string a, b, x0;
            key >> a >> b >> x0;
            const std::string strSecret = m_dir.File("secret-" + std::to_string(r) + ".bmp");
            ASSERT_EQ(
                RunVornCli({"open", m_strLab + "/" + strStudent + "/" + kSecretCipherFile, "key", a,
                            b, x0, "mode", rows[r][2], "decrypt", "save", strSecret})
                    .nStatus,
                0);
            m_secrets[strStudent] = strSecret;
        }
    }

    std::string Names()
    {
        WriteText(m_dir.File("names.txt"), "=ann\nbob\ncy\n");
        return m_dir.File("names.txt");
    }
    std::string In(const std::string& strStudent, const std::string& strFile) const
    {
        return m_strIn + "/" + strStudent + "/" + strFile;
    }
    CliResult Grade(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> args = {"grade", m_strLab + "/answers.csv", m_strIn};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVornCli(args);
    }
    // The line grade printed for a student.
    static std::string LineOf(const CliResult& graded, const std::string& strStudent)
    {
        const std::size_t nAt = graded.strOut.find(strStudent + ": ");
        return nAt == std::string::npos
                   ? std::string()
                   : graded.strOut.substr(nAt, graded.strOut.find('\n', nAt) - nAt);
    }

    CTempDir m_dir;
    std::string m_strLab = m_dir.File("lab"), m_strIn = m_dir.File("in");
    std::map<std::string, std::string> m_keys, m_secrets;
};
} // namespace

// The secret picture counts whatever its file's bit count, through its
// palette or where red, green and blue agree; a classmate's picture scores
// what it shares by chance and is named; sizes that differ are both named.
TEST_F(GradeTest, PicturesOfAnyBitCountAreComparedByTheirGreyLevels)
{
    CDib secret;
    ASSERT_TRUE(secret.Load(m_secrets["=ann"]));
    // A 24-bit copy, as an image editor saves it.
    const LONG w = secret.m_nWidth, h = secret.m_nHeight;
    WriteFileBytes(In("=ann", "broken.bmp"),
                   MakeBmp(w, h, 24,
                           [&](std::size_t i)
                           {
                               const std::size_t nRow =
                                   (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
                               const std::size_t x = i % nRow / 3, y = i / nRow;
                               return x < static_cast<std::size_t>(w)
                                          ? secret.m_lpBits[y * secret.m_nRowBytes + x]
                                          : BYTE{0};
                           }));
    fs::copy_file(m_secrets["=ann"], In("bob", "broken.bmp"));
    WriteFileBytes(In("cy", "broken.bmp"), MakeBmp(32, 16, 8, NoiseBytes(1)));
    const CliResult graded = Grade();
    ASSERT_EQ(graded.nStatus, 0) << graded.strErr;
    EXPECT_EQ(graded.strErr, "");
    EXPECT_TRUE(LineOf(graded, "=ann").starts_with("=ann: 100.00 % (65536 of 65536 bytes)"))
        << graded.strOut;
    const std::string strBob = LineOf(graded, "bob");
    EXPECT_FALSE(strBob.starts_with("bob: 100.00")) << strBob;
    EXPECT_TRUE(strBob.ends_with("broken.bmp is =ann's secret picture, byte for byte")) << strBob;
    EXPECT_TRUE(
        LineOf(graded, "cy").ends_with("broken.bmp is 32 × 16, the secret picture 256 × 256"))
        << graded.strOut;
    // The names a spreadsheet would take as formulas are kept text.
    EXPECT_NE(ReadText(m_strLab + "/grades.csv").find("\r\n'=ann,65536,65536,1,"),
              std::string::npos);
}

// key.txt: every line the programs print reads as the student's key; a key
// without its arithmetic is incomplete, a file without a key says so once.
TEST_F(GradeTest, KeyFilesAsStudentsHandThemIn)
{
    const std::string strAnn = m_keys["=ann"];
    // The whole output of a key search from the known pair, pasted in.
    const CliResult search = RunVornCli({"keysearch", m_strLab + "/=ann/" + kKnownPlainFile,
                                         m_strLab + "/=ann/" + kKnownCipherFile});
    ASSERT_EQ(search.nStatus, 0) << search.strErr;
    WriteText(In("=ann", kKeyFile), search.strOut);
    WriteText(In("bob", kKeyFile), m_keys["bob"].substr(0, m_keys["bob"].rfind(' ')) + "\n");
    WriteText(In("cy", kKeyFile), "I could not find it.\n");
    const CliResult graded = Grade();
    ASSERT_EQ(graded.nStatus, 0) << graded.strErr;
    EXPECT_NE(LineOf(graded, "=ann").find("; key " + strAnn + ": one of theirs"), std::string::npos)
        << graded.strOut;
    EXPECT_NE(LineOf(graded, "bob").find(": incomplete: the arithmetic is missing"),
              std::string::npos)
        << graded.strOut;
    const std::string strCy = LineOf(graded, "cy");
    EXPECT_NE(strCy.find("key.txt names no key"), std::string::npos) << strCy;
    EXPECT_EQ(strCy.find("not theirs"), std::string::npos) << strCy;
}

// One hand-in never stops the class: a sparse gigabyte key.txt is read for
// its first 4 KiB, an image file larger than any picture of the secret's size
// is not read, links are not followed; the others are graded.
TEST_F(GradeTest, HostileHandInsAreTheirOwnStudentsLine)
{
    for (const char* pszFile : {"key.txt", "broken.bmp"})
    {
        fs::path path = In("=ann", pszFile);
        std::ofstream(path).put('3');
        fs::resize_file(path, std::uintmax_t{1} << 30);
    }
    const bool bLinks = Link(m_strLab + "/answers.csv", In("bob", "broken.bmp")) &&
                        Link(m_strLab + "/answers.csv", In("bob", "key.txt"));
    fs::copy_file(m_secrets["cy"], In("cy", "broken.bmp"));
    const CliResult graded = Grade();
    ASSERT_EQ(graded.nStatus, 0) << graded.strErr;
    const std::string strAnn = LineOf(graded, "=ann");
    EXPECT_NE(strAnn.find("broken.bmp: is 1073741824 bytes, more than a picture of the secret's "
                          "size takes"),
              std::string::npos)
        << strAnn;
    EXPECT_NE(strAnn.find("key.txt names no key"), std::string::npos) << strAnn;
    if (bLinks)
    {
        EXPECT_NE(LineOf(graded, "bob").find("broken.bmp: is a link or not a regular file"),
                  std::string::npos)
            << graded.strOut;
        EXPECT_NE(LineOf(graded, "bob").find("key.txt: is a link or not a regular file"),
                  std::string::npos)
            << graded.strOut;
    }
    EXPECT_TRUE(LineOf(graded, "cy").starts_with("cy: 100.00 %")) << graded.strOut;
}

// What grade refuses before grading anyone: grades over the answers, through
// a link or into a student's folder; hand-ins that are not there; answers
// whose student column is a path. A spreadsheet's byte-order mark is read.
TEST_F(GradeTest, RefusalsThatKeepTheAnswers)
{
    const std::vector<unsigned char> answers = ReadFileBytes(m_strLab + "/answers.csv");
    const std::string strAnswers = m_strLab + "/answers.csv";
    const bool bLinks = Link(strAnswers, m_dir.File("planted.csv"));
    struct Case
    {
        std::vector<std::string> extra;
        std::string strError;
    };
    const Case cases[] = {
        {{"--csv", strAnswers}, strAnswers + ": is the answers file; the grades never go over it"},
        {{"--csv", strAnswers, "--append"},
         strAnswers + ": is the answers file; the grades never go over it"},
        {{"--csv", m_dir.File("planted.csv")},
         m_dir.File("planted.csv") + ": is a link; the grades are not written through links"},
        {{"--csv", In("bob", "grades.csv")},
         In("bob", "grades.csv") + ": lies in bob's folder, which the student can read and write"},
    };
    for (const Case& c : cases)
    {
        if (!bLinks && c.strError.find("a link") != std::string::npos)
            continue;
        const CliResult refused = Grade(c.extra);
        EXPECT_EQ(refused.nStatus, 1);
        EXPECT_EQ(refused.strErr, "vorn-cli: " + c.strError + "\n");
        EXPECT_EQ(refused.strOut, "");
    }
    // A link planted where the grades go by default.
    if (Link(strAnswers, m_strLab + "/grades.csv"))
    {
        EXPECT_EQ(Grade().strErr, "vorn-cli: " + m_strLab +
                                      "/grades.csv: is a link; the grades are not written through "
                                      "links\n");
        fs::remove(m_strLab + "/grades.csv");
    }
    EXPECT_EQ(ReadFileBytes(strAnswers), answers);

    const CliResult missing =
        RunVornCli({"grade", strAnswers, m_dir.File("hand-ins"), "--csv", m_dir.File("g.csv")});
    EXPECT_EQ(missing.strErr,
              "vorn-cli: " + m_dir.File("hand-ins") + ": no such folder of hand-ins\n");
    EXPECT_FALSE(fs::exists(m_dir.File("g.csv")));

    // Saved again by a spreadsheet: a byte-order mark first.
    std::string strText = ReadText(strAnswers);
    WriteText(m_dir.File("bom.csv"), "\xEF\xBB\xBF" + strText);
    EXPECT_EQ(
        RunVornCli({"grade", m_dir.File("bom.csv"), m_strIn, "--csv", m_dir.File("g.csv")}).nStatus,
        0);
    // A student column that is a path.
    const std::size_t nBob = strText.find("\r\nbob,");
    ASSERT_NE(nBob, std::string::npos);
    strText.replace(nBob + 2, 3, "../../etc");
    WriteText(m_dir.File("path.csv"), strText);
    EXPECT_EQ(RunVornCli({"grade", m_dir.File("path.csv"), m_strIn}).strErr,
              "vorn-cli: " + m_dir.File("path.csv") +
                  ": row 3: '../../etc' holds a character that no folder name may hold\n");
}
