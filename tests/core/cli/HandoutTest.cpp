// SPDX-License-Identifier: MIT
// handout and grade: a class's lab made, solved by the lecturer, and graded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cipher/KeyText.h"
#include "cli/CsvTable.h"
#include "cli/Handout.h"
#include "cli/Sha256.h"
#include "core/cli/CliResult.h"
#include "core/measure/KeySearchImages.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibPixels.h"
#include "measure/MaskReport.h"
#include "measure/WeakKeys.h"
#include "platform/core/Utf8Path.h"
#include "tests/support/BmpFile.h"
#include "tests/support/NaturalPicture.h"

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

FullKey KeyOf(const std::map<std::string, std::string>& answer)
{
    const auto read = ReadKeyText(answer.at("key") + " " + answer.at("arithmetic"));
    EXPECT_TRUE(read && read->arithmetic) << answer.at("key");
    return read && read->arithmetic ? FullKey{read->key, *read->arithmetic} : FullKey{};
}

// A student's secret picture, decrypted with their key.
std::vector<BYTE> SecretOf(const std::string& strHandout, const std::string& strStudent,
                           const std::map<std::string, std::string>& answer)
{
    CDib cipher;
    EXPECT_TRUE(cipher.Load(strHandout + "/" + strStudent + "/" + kSecretCipherFile));
    EXPECT_EQ(cipher.m_nBitCount, 8);
    return Decrypted(cipher, KeyOf(answer));
}

// What every handout keeps: 8-bit grey images, secret files each the
// student's alone and none a known picture, and known pairs that determine
// at least 80 % of the secret picture's rotations.
void ExpectSoundHandout(const std::string& strOut)
{
    const auto answers = Answers(strOut + "/answers.csv");
    std::set<std::string> secrets, knowns; // digests of the pixel bytes
    for (const auto& [strStudent, answer] : answers)
    {
        const std::vector<BYTE> secret = SecretOf(strOut, strStudent, answer);
        EXPECT_TRUE(secrets.insert(Sha256Hex(secret)).second)
            << strStudent << "'s secret is another's";
        CDib known;
        ASSERT_TRUE(known.Load(strOut + "/" + strStudent + "/" + kKnownPlainFile));
        EXPECT_EQ(known.m_nBitCount, 8) << strStudent;
        EXPECT_EQ(known.m_nWidth % 4, 0) << strStudent;
        EXPECT_GE(known.m_nImageBytes, secret.size()) << strStudent;
        knowns.insert(Sha256Hex(PixelsOf(known)));
        std::size_t nDetermined = 0;
        for (std::size_t i = 0; i < secret.size(); ++i)
            nDetermined += AmountsThatFit(known.m_lpBits[i]) == 1 ? 1 : 0;
        EXPECT_GE(static_cast<double>(nDetermined), 0.8 * static_cast<double>(secret.size()))
            << strStudent;
        EXPECT_NEAR(std::stod(answer.at("determined_share")),
                    static_cast<double>(nDetermined) / static_cast<double>(secret.size()), 1e-9)
            << strStudent;
    }
    for (const auto& secret : secrets)
        EXPECT_FALSE(knowns.contains(secret)) << "a secret picture is a known one";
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
    ExpectSoundHandout(strOut);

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
    // The grades go beside the answers, out of the students' reach.
    EXPECT_FALSE(std::filesystem::exists(strIn + "/grades.csv"));
    const auto grades = ParseCsv(ReadText(strOut + "/grades.csv"));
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
    // Rounded down: only every byte right is 100 %.
    EXPECT_NE(graded.strOut.find(strFirst + ": 99.84 % (65436 of 65536 bytes); key "),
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
            const auto written = ReadKeyText(answer.at("key") + " " + answer.at("arithmetic"));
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
    const std::string strLong(101, 'a');
    const Case cases[] = {
        {"ann\n../x\n", "line 2: '../x' holds a character that no folder name may hold"},
        {"ann\nann\n", "line 2: 'ann' is named twice"},
        {"Ann\nann\n",
         "line 2: 'ann' and 'Ann' differ only in case, and would be one folder on Windows"},
        {"\n\n", "names no student"},
        {"ann\n" + strLong + "\n", "line 2: '" + strLong + "' is longer than 100 bytes"},
        {"answers.csv\n", "line 1: 'answers.csv' is a name that Windows or the handout keeps for "
                          "itself"},
        {"Grades.CSV\n", "line 1: 'Grades.CSV' is a name that Windows or the handout keeps for "
                         "itself"},
        {"nul.txt\n", "line 1: 'nul.txt' is a name that Windows or the handout keeps for itself"},
        {"COM1\n", "line 1: 'COM1' is a name that Windows or the handout keeps for itself"},
        {"ann.\n", "line 1: 'ann.' starts or ends with a blank, or ends with a dot"},
        {"a\x1b[2Jb\n", "line 1: 'a\\x1B[2Jb' holds a character that no folder name may hold"},
    };
    for (const Case& c : cases)
    {
        WriteText(dir.File("bad.txt"), c.strNames);
        const CliResult refused =
            RunVornCli({"handout", "--names", dir.File("bad.txt"), dir.File("x")});
        EXPECT_EQ(refused.nStatus, 1);
        EXPECT_EQ(refused.strErr, "vorn-cli: " + dir.File("bad.txt") + ": " + c.strError + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("x"))) << c.strNames;
    }
    const CliResult both =
        RunVornCli({"handout", "--names", dir.File("names.txt"), "--students", "3", dir.File("x")});
    EXPECT_EQ(both.strErr, "vorn-cli: handout: give --students or --names, not both\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("x")));
}

// A lecturer's folder is split: the larger pictures that carry the attack
// are known, the rest secret, so that no picture is both. Files that do not
// open, and pictures no known one carries the attack to, are left out with
// a note. Thirty students share one secret picture, each in a copy of their own.
TEST(Handout, PicturesFromAFolderAreSplit)
{
    CTempDir dir;
    const std::string strPictures = dir.File("pictures");
    std::filesystem::create_directories(strPictures);
    for (int i = 0; i < 3; ++i)
    {
        CDib picture;
        MakeNaturalDib(picture, 100 - 10 * i, 60, i);
        ASSERT_TRUE(picture.Save(strPictures + "/p" + std::to_string(i) + ".bmp"));
    }
    // A blank page, larger than any: every rotation leaves 0xFF as it is.
    WriteFileBytes(strPictures + "/page.bmp",
                   MakeBmp(120, 80, 8, [](std::size_t) { return 0xFF; }));
    WriteText(strPictures + "/notes.txt", "not a picture");
    const CliResult made = RunVornCli(
        {"handout", "--pictures", strPictures, "--students", "30", "--seed", "2", dir.File("lab")});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    auto in = [&](const char* pszName)
    { return platform::Utf8OfPath(platform::PathOfUtf8(strPictures) / pszName); };
    EXPECT_EQ(made.strErr, "vorn-cli: note: " + in("notes.txt") +
                               " is left out: not a BMP, PNG or JPEG file\n"
                               "vorn-cli: note: " +
                               in("page.bmp") +
                               " is left out as a secret picture: no known picture is as large "
                               "and determines 80 % of its rotations\n");
    EXPECT_NE(made.strOut.find("Known pictures: p0.bmp, p1.bmp; secret pictures: p2.bmp, in a "
                               "copy of each student's own."),
              std::string::npos)
        << made.strOut;
    for (const auto& [strStudent, answer] : Answers(dir.File("lab") + "/answers.csv"))
    {
        EXPECT_TRUE(answer.at("known_picture") == "p0.bmp" ||
                    answer.at("known_picture") == "p1.bmp")
            << answer.at("known_picture");
        EXPECT_TRUE(answer.at("secret_picture").starts_with("p2.bmp (own copy, seed "))
            << answer.at("secret_picture");
    }
    ExpectSoundHandout(dir.File("lab"));

    // One picture cannot be both known and secret.
    for (const char* pszName : {"p1.bmp", "p2.bmp", "page.bmp"})
        std::filesystem::remove(strPictures + "/" + pszName);
    const CliResult refused = RunVornCli({"handout", "--pictures", strPictures, dir.File("lab2")});
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_NE(refused.strErr.find("fewer than two pictures open"), std::string::npos)
        << refused.strErr;
    EXPECT_FALSE(std::filesystem::exists(dir.File("lab2")));
}

// Known and secret pictures from folders of their own, in colour: dealt in
// grey, by the grey command's rule, their width cut to a multiple of 4. A
// known picture that cannot carry the attack is left out, named with its share.
TEST(Handout, KnownAndSecretPicturesInColour)
{
    CTempDir dir;
    const std::string strKnown = dir.File("known"), strSecret = dir.File("secret");
    std::filesystem::create_directories(strKnown);
    std::filesystem::create_directories(strSecret);
    // 24-bit pictures: each pixel (b, g, r) from the natural picture's level.
    auto colour = [](int nWidth, int nHeight, int nVariant)
    {
        return MakeBmp(nWidth, nHeight, 24,
                       [=](std::size_t i)
                       {
                           const std::size_t nRow =
                               (static_cast<std::size_t>(nWidth) * 3 + 3) / 4 * 4;
                           const int x = static_cast<int>(i % nRow / 3),
                                     y = static_cast<int>(i / nRow);
                           const int nLevel = NaturalLevel(x, y, nWidth, nHeight, nVariant);
                           return static_cast<BYTE>(i % nRow % 3 == 0 ? nLevel : 255 - nLevel / 2);
                       });
    };
    WriteFileBytes(strKnown + "/photo.bmp", colour(130, 90, 1));
    WriteFileBytes(strKnown + "/flat.bmp", MakeBmp(200, 200, 8, [](std::size_t) { return 0x55; }));
    WriteFileBytes(strSecret + "/a.bmp", colour(83, 50, 2));
    WriteFileBytes(strSecret + "/b.bmp", colour(66, 61, 3));
    const CliResult made = RunVornCli({"handout", "--pictures", strKnown, "--secrets", strSecret,
                                       "--students", "6", "--seed", "9", dir.File("lab")});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    EXPECT_EQ(made.strErr, "vorn-cli: note: " +
                               platform::Utf8OfPath(platform::PathOfUtf8(strKnown) / "flat.bmp") +
                               " is left out as a known picture: its pair determines 0.0 % of the "
                               "rotations, and a known picture must determine 80 %\n");
    ExpectSoundHandout(dir.File("lab"));
    std::set<std::string> secretNames;
    for (const auto& [strStudent, answer] : Answers(dir.File("lab") + "/answers.csv"))
    {
        EXPECT_EQ(answer.at("known_picture"), "photo.bmp");
        secretNames.insert(answer.at("secret_picture").substr(0, 5));
        // The known picture is the photo in grey: each pixel the luma of its colour.
        CDib photo, known;
        ASSERT_TRUE(photo.Load(strKnown + "/photo.bmp"));
        ASSERT_TRUE(known.Load(dir.File("lab") + "/" + strStudent + "/" + kKnownPlainFile));
        EXPECT_EQ(known.m_nWidth, 128);
        EXPECT_EQ(known.m_nHeight, 90);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{127, 89}, std::pair{64, 30}})
            EXPECT_EQ(PixelColourAt(known, x, y).r, LumaOf(PixelColourAt(photo, x, y)));
    }
    EXPECT_EQ(secretNames, (std::set<std::string>{"a.bmp", "b.bmp"}));

    const CliResult same = RunVornCli(
        {"handout", "--pictures", strKnown, "--secrets", strKnown + "/.", dir.File("lab2")});
    EXPECT_EQ(same.strErr, "vorn-cli: handout: --pictures and --secrets name the same folder; a "
                           "picture is never both known and secret\n");
}

// Without pictures of the lecturer's, each secret picture is made for its
// student and exists nowhere else: no orientation or cyclic shift of a demo
// picture (which keep its levels' histogram) is one.
TEST(Handout, MadeSecretPicturesAreNoDemoPicture)
{
    CTempDir dir;
    const CliResult made =
        RunVornCli({"handout", "--students", "30", "--seed", "11", dir.File("lab")});
    ASSERT_EQ(made.nStatus, 0) << made.strErr;
    ExpectSoundHandout(dir.File("lab"));
    ASSERT_EQ(RunVornCli({"demo", dir.File("demo")}).nStatus, 0);
    std::vector<std::vector<std::size_t>> demoHistograms;
    for (const char* pszName : {"first-plain.bmp", "second-plain.bmp"})
    {
        CDib demo;
        ASSERT_TRUE(demo.Load(dir.File("demo") + "/" + pszName));
        std::vector<std::size_t> histogram(256);
        for (const BYTE n : PixelsOf(demo))
            ++histogram[n];
        demoHistograms.push_back(histogram);
    }
    for (const auto& [strStudent, answer] : Answers(dir.File("lab") + "/answers.csv"))
    {
        EXPECT_TRUE(answer.at("secret_picture").starts_with("made from seed "));
        std::vector<std::size_t> histogram(256);
        for (const BYTE n : SecretOf(dir.File("lab"), strStudent, answer))
            ++histogram[n];
        for (const auto& demo : demoHistograms)
            EXPECT_NE(histogram, demo) << strStudent;
    }
}

// A handout goes into a new or empty folder, whole: an existing lab is never
// replaced, and a failure half-way leaves nothing behind.
TEST(Handout, NeverWritesOverALab)
{
    CTempDir dir;
    const std::string strLab = dir.File("lab");
    ASSERT_EQ(RunVornCli({"handout", "--students", "2", "--seed", "1", strLab}).nStatus, 0);
    const auto before = FilesUnder(strLab);
    const CliResult again = RunVornCli({"handout", "--students", "2", "--seed", "2", strLab});
    EXPECT_EQ(again.nStatus, 1);
    EXPECT_EQ(again.strErr,
              "vorn-cli: " + strLab + ": holds files already; give a new or empty folder\n");
    EXPECT_TRUE(FilesUnder(strLab) == before);

    // An empty folder is taken; a file is not a folder.
    std::filesystem::create_directories(dir.File("empty"));
    EXPECT_EQ(RunVornCli({"handout", "--students", "1", dir.File("empty")}).nStatus, 0);
    WriteText(dir.File("file"), "x");
    EXPECT_EQ(RunVornCli({"handout", "--students", "1", dir.File("file")}).strErr,
              "vorn-cli: " + dir.File("file") + ": is not a folder\n");
    // Nothing of the temporary folders stays.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// A seed is a 32-bit number, every digit of it: a larger one is refused,
// never taken as the largest, so that two seeds never give one handout.
TEST(Handout, SeedsBeyond32BitsAreRefused)
{
    CTempDir dir;
    const CliResult refused = RunVornCli({"handout", "--seed", "20261218093000", dir.File("lab")});
    EXPECT_EQ(refused.nStatus, 2);
    EXPECT_NE(refused.strErr.find("vorn-cli: --seed 20261218093000: not a whole number from 0 to "
                                  "4294967295\n"),
              std::string::npos)
        << refused.strErr;
    EXPECT_FALSE(std::filesystem::exists(dir.File("lab")));
    EXPECT_EQ(RunVornCli({"--seed", "4294967295", "random", "info"}).nStatus, 0);
}

// The answers' CSV reads back as written, quotes and line breaks in fields
// too; what a spreadsheet would run as a formula is kept text, numbers stay.
TEST(Handout, CsvReadsBackAsWritten)
{
    const std::vector<std::string> fields = {"Lovelace, Ada",
                                             "said \"hi\"\r\nand left",
                                             "",
                                             "=1+2",
                                             "@SUM(A1)",
                                             "+x",
                                             "-cmd",
                                             "\tx",
                                             "'quoted",
                                             "-0.25",
                                             "1e-05",
                                             "plain"};
    CsvTable table({"value"});
    for (const std::string& strField : fields)
        table.AddRow({strField});
    const std::string strText = table.Text();
    for (const char* pszGuarded : {"'=1+2", "'@SUM(A1)", "'+x", "'-cmd", "'\tx", "''quoted"})
        EXPECT_NE(strText.find(std::string("\r\n") + pszGuarded + "\r\n"), std::string::npos)
            << pszGuarded;
    for (const char* pszNumber : {"\r\n-0.25\r\n", "\r\n1e-05\r\n"})
        EXPECT_NE(strText.find(pszNumber), std::string::npos) << pszNumber;
    const auto rows = ParseCsv(strText);
    ASSERT_EQ(rows.size(), fields.size() + 1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(CsvValue(rows[i + 1].at(0)), fields[i]);
}
