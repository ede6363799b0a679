// SPDX-License-Identifier: MIT
// handout and grade: a class's lab made, solved by the lecturer, and graded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/CsvTable.h"
#include "cli/Handout.h"
#include "core/cli/CliResult.h"
#include "core/measure/KeySearchImages.h"
#include "core/support/TempDir.h"
#include "measure/WeakKeys.h"

namespace
{
std::string ReadText(const std::string& strPath)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(strPath);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& strPath, const std::string& strText)
{
    WriteFileBytes(strPath, {strText.begin(), strText.end()});
}

// The answers by student: their columns by name.
std::map<std::string, std::map<std::string, std::string>> Answers(const std::string& strPath)
{
    const auto rows = ParseCsv(ReadText(strPath));
    std::map<std::string, std::map<std::string, std::string>> answers;
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[0].size(); ++c)
            answers[rows[r][0]][rows[0][c]] = rows[r][c];
    return answers;
}

// Every file under a folder, by its path below it, with its bytes.
std::map<std::string, std::vector<unsigned char>> FilesUnder(const std::filesystem::path& dir)
{
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), dir).generic_string()] =
                ReadFileBytes(entry.path().string());
    return files;
}

// The lecturer's own solution: the secret picture decrypted with the key,
// and the key, in the student's folder of hand-ins.
void Solve(const std::string& strHandout, const std::string& strStudent,
           const std::map<std::string, std::string>& answer, const std::string& strHandIns)
{
    std::istringstream key(answer.at("key"));
    std::string strAlpha, strBeta, strX0;
    key >> strAlpha >> strBeta >> strX0;
    std::filesystem::create_directories(std::filesystem::path(strHandIns) / strStudent);
    const CliResult solved =
        RunVornCli({"open", strHandout + "/" + strStudent + "/" + kSecretCipherFile, "key",
                    strAlpha, strBeta, strX0, "mode", answer.at("arithmetic"), "decrypt", "save",
                    strHandIns + "/" + strStudent + "/broken.bmp"});
    ASSERT_EQ(solved.nStatus, 0) << solved.strErr;
    WriteText(strHandIns + "/" + strStudent + "/" + kKeyFile,
              answer.at("key") + " " + answer.at("arithmetic") + "\n");
}
} // namespace

// Grading the lecturer's own solutions gives every student the whole picture
// and their key; a hand-in that is short of it gets what it restored.
TEST(Handout, TheLecturersSolutionsGradeAsWhole)
{
    CTempDir dir;
    const std::string strOut = dir.File("lab"), strIn = dir.File("in");
    const CliResult made = RunVornCli({"handout", "--students", "4", "--seed", "7", strOut});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    EXPECT_NE(made.strOut.find("Handout for 4 students written to " + strOut), std::string::npos)
        << made.strOut;
    const auto answers = Answers(strOut + "/answers.csv");
    ASSERT_EQ(answers.size(), 4u);
    for (const auto& [strStudent, answer] : answers)
    {
        for (const char* pszFile :
             {kKnownPlainFile, kKnownCipherFile, kSecretCipherFile, kTaskFile})
            EXPECT_TRUE(std::filesystem::is_regular_file(strOut + "/" + strStudent + "/" + pszFile))
                << strStudent << " " << pszFile;
        EXPECT_EQ(answer.at("secret_sha256").size(), 64u);
        Solve(strOut, strStudent, answer, strIn);
    }

    CliResult graded = RunVornCli({"grade", strOut + "/answers.csv", strIn});
    ASSERT_EQ(graded.nStatus, 0) << graded.strErr;
    for (const auto& [strStudent, answer] : answers)
        EXPECT_NE(graded.strOut.find(strStudent + ": 100.00 % (65536 of 65536 bytes); key " +
                                     answer.at("key") + " " + answer.at("arithmetic") +
                                     ": one of theirs\n"),
                  std::string::npos)
            << graded.strOut;
    EXPECT_NE(graded.strOut.find("4 of 4 students restored the whole secret picture"),
              std::string::npos);
    const auto grades = ParseCsv(ReadText(strIn + "/grades.csv"));
    ASSERT_EQ(grades.size(), 5u);
    for (std::size_t r = 1; r < grades.size(); ++r)
    {
        EXPECT_EQ(grades[r][3], "1") << grades[r][0];
        EXPECT_EQ(grades[r][5], "yes") << grades[r][0];
    }

    // A picture with a few bytes wrong, another student's key, nothing handed in.
    const std::string strFirst = answers.begin()->first, strLast = answers.rbegin()->first;
    std::vector<unsigned char> broken = ReadFileBytes(strIn + "/" + strFirst + "/broken.bmp");
    for (std::size_t i = 0; i < 100; ++i)
        broken[broken.size() - 1 - i] ^= 0x10;
    WriteFileBytes(strIn + "/" + strFirst + "/broken.bmp", broken);
    WriteText(strIn + "/" + strFirst + "/key.txt",
              answers.rbegin()->second.at("key") + " " + answers.rbegin()->second.at("arithmetic"));
    std::filesystem::remove_all(strIn + "/" + strLast);
    graded = RunVornCli({"grade", strOut + "/answers.csv", strIn});
    ASSERT_EQ(graded.nStatus, 0) << graded.strErr;
    EXPECT_NE(graded.strOut.find(strFirst + ": 99.85 % (65436 of 65536 bytes); key "),
              std::string::npos)
        << graded.strOut;
    EXPECT_NE(graded.strOut.find(": not theirs\n"), std::string::npos) << graded.strOut;
    EXPECT_NE(graded.strOut.find(strLast + ": 0.00 % (0 of 65536 bytes); no broken.bmp or "
                                           "broken.png handed in\n"),
              std::string::npos)
        << graded.strOut;
    EXPECT_NE(graded.strOut.find("2 of 4 students restored"), std::string::npos);
}

// With a seed the handout repeats byte for byte; another seed gives other keys.
TEST(Handout, ASeedRepeatsTheWholeHandout)
{
    CTempDir dir;
    for (const char* pszName : {"a", "b", "c"})
    {
        const CliResult made =
            RunVornCli({"handout", "--students", "3", "--seed",
                        std::string(pszName) == "c" ? "6" : "5", dir.File(pszName)});
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
    }
    const auto a = FilesUnder(dir.File("a")), b = FilesUnder(dir.File("b"));
    EXPECT_EQ(a.size(), 3u * 4u + 1u);
    EXPECT_TRUE(a == b);
    EXPECT_NE(Answers(dir.File("a") + "/answers.csv"), Answers(dir.File("c") + "/answers.csv"));
}

// Keys differ from student to student and none is weak, in every arithmetic;
// each student's two pictures differ.
TEST(Handout, KeysAreDistinctAndStrong)
{
    CTempDir dir;
    for (const std::string strArithmetic : {"fixed8", "ieee", "mixed"})
    {
        const std::string strOut = dir.File(strArithmetic);
        const CliResult made = RunVornCli(
            {"handout", "--students", "16", "--arithmetic", strArithmetic, "--seed", "1", strOut});
        ASSERT_EQ(made.nStatus, 0) << made.strErr;
        std::set<std::string> keys, arithmetics;
        for (const auto& [strStudent, answer] : Answers(strOut + "/answers.csv"))
        {
            const auto written = ReadWrittenKey(answer.at("key") + " " + answer.at("arithmetic"));
            ASSERT_TRUE(written && written->arithmetic) << answer.at("key");
            EXPECT_EQ(WeaknessOf(written->key, *written->arithmetic), KeyWeakness::None)
                << strStudent << " " << answer.at("key");
            keys.insert(answer.at("key") + " " + answer.at("arithmetic"));
            arithmetics.insert(answer.at("arithmetic"));
            EXPECT_NE(ReadFileBytes(strOut + "/" + strStudent + "/" + kKnownPlainFile),
                      ReadFileBytes(strOut + "/" + strStudent + "/" + kSecretCipherFile));
        }
        EXPECT_EQ(keys.size(), 16u) << strArithmetic;
        EXPECT_EQ(arithmetics.size(), strArithmetic == "mixed" ? 2u : 1u) << strArithmetic;
    }
}

// Names in any script become the folders; names no folder can have are refused.
TEST(Handout, StudentsByName)
{
    CTempDir dir;
    WriteText(dir.File("names.txt"), "\xEF\xBB\xBF王小明\r\n  Ada Lovelace \r\n\r\nbob\n");
    const CliResult made =
        RunVornCli({"handout", "--names", dir.File("names.txt"), "--seed", "3", dir.File("lab")});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    const auto answers = Answers(dir.File("lab") + "/answers.csv");
    EXPECT_EQ(answers.size(), 3u);
    for (const char* pszName : {"王小明", "Ada Lovelace", "bob"})
    {
        EXPECT_TRUE(answers.contains(pszName)) << pszName;
        EXPECT_TRUE(std::filesystem::is_directory(
            std::filesystem::path(dir.File("lab")) /
            std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(pszName)))))
            << pszName;
    }
    const std::string strTask = ReadText(dir.File("lab") + "/bob/" + kTaskFile);
    EXPECT_NE(strTask.find("学生 / Student: bob"), std::string::npos);

    struct Case
    {
        std::string strNames;
        std::string strError;
    };
    const Case cases[] = {
        {"ann\n../x\n", "line 2: '../x' holds a character that no folder name may hold"},
        {"ann\nann\n", "'ann' is named twice"},
        {"\n\n", "names no student"},
    };
    for (const Case& c : cases)
    {
        WriteText(dir.File("bad.txt"), c.strNames);
        const CliResult refused =
            RunVornCli({"handout", "--names", dir.File("bad.txt"), dir.File("x")});
        EXPECT_EQ(refused.nStatus, 1);
        EXPECT_EQ(refused.strErr, "vorn-cli: " + dir.File("bad.txt") + ": " + c.strError + "\n");
    }
    const CliResult both =
        RunVornCli({"handout", "--names", dir.File("names.txt"), "--students", "3", dir.File("x")});
    EXPECT_EQ(both.strErr, "vorn-cli: handout: give --students or --names, not both\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
}

// A folder of pictures: each student gets two of those that open; a folder
// with one is refused.
TEST(Handout, PicturesFromAFolder)
{
    CTempDir dir;
    std::filesystem::create_directories(dir.File("pictures"));
    for (int i = 0; i < 3; ++i)
    {
        CDib picture;
        MakeNaturalDib(picture, 80 + 10 * i, 60, i);
        ASSERT_TRUE(picture.Save(dir.File("pictures") + "/p" + std::to_string(i) + ".bmp"));
    }
    WriteText(dir.File("pictures") + "/notes.txt", "not a picture");
    const CliResult made = RunVornCli({"handout", "--pictures", dir.File("pictures"), "--students",
                                       "5", "--seed", "2", dir.File("lab")});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    // The folder's own separator joins the name, on every system.
    const std::string strNotes = platform::Utf8OfPath(platform::PathOfUtf8(dir.File("pictures")) /
                                                      platform::PathOfUtf8("notes.txt"));
    EXPECT_EQ(made.strErr,
              "vorn-cli: note: " + strNotes + " is left out: not a BMP, PNG or JPEG file\n");
    for (const auto& [strStudent, answer] : Answers(dir.File("lab") + "/answers.csv"))
    {
        EXPECT_NE(answer.at("known_picture"), answer.at("secret_picture"));
        // The known picture is the larger, so that its mask covers the secret one.
        EXPECT_GT(answer.at("known_picture"), answer.at("secret_picture")) << strStudent;
    }

    std::filesystem::remove(dir.File("pictures") + "/p1.bmp");
    std::filesystem::remove(dir.File("pictures") + "/p2.bmp");
    const CliResult refused =
        RunVornCli({"handout", "--pictures", dir.File("pictures"), dir.File("lab2")});
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_NE(refused.strErr.find("fewer than two pictures open"), std::string::npos)
        << refused.strErr;
}

// Keys as students write them, from the task's form to the lines the
// programs print.
TEST(Handout, KeysAsStudentsWriteThem)
{
    struct Case
    {
        std::string strText;
        int nAlpha, nBeta, nX0; // -1: no key
        int nArithmetic;        // -1: none named
    };
    const Case cases[] = {
        {"3 6 151 ieee\n", 3, 6, 151, Ieee},
        {"3 6 151 fixed8", 3, 6, 151, Fixed8},
        {"3,6,151", 3, 6, 151, -1},
        {"Alpha=3 Beta=6 x0=151, 8-bit fixed point arithmetic", 3, 6, 151, Fixed8},
        {"VORN密钥信息：Alpha=3，Beta=6，x0=151，8-bit定点运算", 3, 6, 151, Fixed8},
        {"HELT密钥信息：Alpha=3，Beta=6，x(0)=151，IEEE浮点运算", 3, 6, 151, Ieee},
        {"3 6", -1, 0, 0, -1},
        {"3 6 300 ieee", -1, 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        const auto written = ReadWrittenKey(c.strText);
        ASSERT_EQ(written.has_value(), c.nAlpha >= 0) << c.strText;
        if (!written)
            continue;
        EXPECT_EQ(written->key.Alpha, c.nAlpha) << c.strText;
        EXPECT_EQ(written->key.Beta, c.nBeta) << c.strText;
        EXPECT_EQ(written->key.x0, c.nX0) << c.strText;
        EXPECT_EQ(written->arithmetic ? int{*written->arithmetic} : -1, c.nArithmetic) << c.strText;
    }
}

// The answers' CSV reads back as written, quotes and line breaks in fields too.
TEST(Handout, CsvReadsBackAsWritten)
{
    CsvTable table({"student", "note"});
    table.AddRow({"Lovelace, Ada", "said \"hi\"\r\nand left"});
    table.AddRow({"", "plain"});
    const auto rows = ParseCsv(table.Text());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Lovelace, Ada", "said \"hi\"\r\nand left"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "plain"}));
}
