// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <sstream>

#include "core/cli/CliResult.h"
#include "core/image/PngBytes.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "tests/support/JpegFile.h"

namespace
{
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);)
        lines.push_back(strLine);
    return lines;
}

struct CliCase
{
    std::vector<std::string> args;
    int nStatus;
    std::string strOut; // the whole of standard output
    std::string strErr; // the start of standard error
};
} // namespace

TEST(VornCli, CommandLinesAndTheirExitStatus)
{
    const CliCase cases[] = {
        {{"key", "3", "5", "300", "info"},
         0,
         "VORN密钥信息：Alpha=3，Beta=5，x0=44，IEEE浮点运算\n",
         ""},
        {{"key", " 7\t", "1", "65535", "mode", "fixed8", "info", "mode", "ieee", "info"},
         0,
         "VORN密钥信息：Alpha=7，Beta=1，x0=255，8-bit定点运算\n"
         "VORN密钥信息：Alpha=7，Beta=1，x0=255，IEEE浮点运算\n",
         ""},
        {{"show", "mask", "show", "none", "random"}, 0, "", ""},
        // Refused arguments stop the run before the next command.
        {{"key", "0", "1", "1", "info"}, 1, "", "vorn-cli: key: ALPHA must be"},
        {{"key", "8", "1", "1", "info"}, 1, "", "vorn-cli: key: ALPHA must be"},
        {{"key", "1", "256", "1", "info"}, 1, "", "vorn-cli: key: BETA must be"},
        {{"key", "1", "2", "65536", "info"}, 1, "", "vorn-cli: key: X0 must be"},
        {{"key", "1", "2", "-1", "info"}, 1, "", "vorn-cli: key: X0 must be"},
        {{"key", "1", "2", "1x", "info"}, 1, "", "vorn-cli: key: X0 must be"},
        {{"key", "1", "", "1", "info"}, 1, "", "vorn-cli: key: BETA must be"},
        {{"mode", "double", "info"}, 1, "", "vorn-cli: mode: "},
        {{"show", "all"}, 1, "", "vorn-cli: show: "},
        {{"encrypt"}, 1, "", "vorn-cli: encrypt: there is no plain image"},
        {{"decrypt"}, 1, "", "vorn-cli: decrypt: there is no cipher image"},
        {{"analyse"}, 1, "", "vorn-cli: analyse: "},
        {{"break"}, 1, "", "vorn-cli: break: there is no cipher image"},
        {{"grey"}, 1, "", "vorn-cli: grey: there is no plain image"},
        // Usage errors are found before anything runs.
        {{}, 2, "", "usage: vorn-cli"},
        {{"info", "bogus"}, 2, "", "vorn-cli: unknown command bogus"},
        {{"info", "key", "1", "2"}, 2, "", "vorn-cli: usage: key ALPHA BETA X0"},
        {{"--bogus"}, 2, "", "vorn-cli: unknown option --bogus"},
    };
    for (const CliCase& c : cases)
    {
        std::string strLine;
        for (const std::string& strArg : c.args)
            strLine += " '" + strArg + "'";
        const CliResult result = RunVornCli(c.args);
        EXPECT_EQ(result.nStatus, c.nStatus) << strLine << "\n" << result.strErr;
        EXPECT_EQ(result.strOut, c.strOut) << strLine;
        EXPECT_TRUE(result.strErr.starts_with(c.strErr)) << strLine << "\n" << result.strErr;
        if (c.nStatus == 1)
        {
            EXPECT_EQ(Lines(result.strErr).size(), 1u) << strLine << "\n" << result.strErr;
        }
    }
}

TEST(VornCli, HelpListsEveryCommand)
{
    for (const char* pszHelp : {"--help", "-h"})
    {
        const CliResult result = RunVornCli({pszHelp});
        EXPECT_EQ(result.nStatus, 0);
        EXPECT_TRUE(result.strErr.empty());
        for (const char* pszCommand :
             {"open PATH", "open-cipher PATH", "save PATH", "random", "key ALPHA BETA X0",
              "mode fixed8|ieee", "encrypt", "decrypt", "analyse", "break",
              "show plain|cipher|mask|none", "info", "keystream", "keybits", "demo [DIR]", "grey"})
            EXPECT_NE(result.strOut.find(pszCommand), std::string::npos) << pszCommand;
    }
}

TEST(VornCli, KeystreamAndKeybitsPrintTheWholeStream)
{
    const ReferenceStream reference(128, Fixed8, 65536);
    const CliResult result =
        RunVornCli({"key", "1", "2", "128", "mode", "fixed8", "keystream", "keybits"});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    const std::vector<std::string> lines = Lines(result.strOut);
    // 8193 chaos bytes, 32 a line; then 65537 key bits, 64 a line.
    ASSERT_EQ(lines.size(), 257u + 1025u);
    EXPECT_EQ(lines[0], "80ff030b2a8cfd0b2a8cfd0b2a8cfd0b2a8cfd0b2a8cfd0b2a8cfd0b2a8cfd0b");
    EXPECT_EQ(lines[256], "2a") << "entry 8192";
    std::string strHex, strBits;
    for (std::size_t i = 0; i < 257; ++i)
        strHex += lines[i];
    for (std::size_t i = 257; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].size(), i + 1 < lines.size() ? 64u : 1u);
        strBits += lines[i];
    }
    char szByte[3];
    for (std::size_t i = 0; i < reference.chaos.size(); ++i)
    {
        std::snprintf(szByte, sizeof szByte, "%02x", reference.chaos[i]);
        ASSERT_EQ(strHex.substr(2 * i, 2), szByte) << i;
    }
    for (std::size_t i = 0; i < reference.keyBits.size(); ++i)
        ASSERT_EQ(strBits[i], '0' + reference.keyBits[i]) << i;
}

TEST(VornCli, FilesThatCannotBeOpenedOrReadFailTheRun)
{
    CTempDir dir;
    const std::string strMissing = dir.File("missing.bmp");
    const std::string strNotBmp = dir.File("text.bmp");
    WriteFileBytes(strNotBmp, {'h', 'e', 'l', 'l', 'o'});
    const std::string strNoFolder = dir.File("no/such/folder.bmp");

    const CliCase cases[] = {
        {{"open", strMissing, "info"},
         1,
         "",
         "vorn-cli: " + strMissing + ": No such file or directory\n"},
        {{"open", strNotBmp, "info"},
         1,
         "",
         "vorn-cli: " + strNotBmp + ": not a BMP, PNG or JPEG file\n"},
        {{"save", strNoFolder, "info"},
         1,
         "",
         "vorn-cli: " + strNoFolder + ": No such file or directory\n"},
    };
    for (const CliCase& c : cases)
    {
        const CliResult result = RunVornCli(c.args);
        EXPECT_EQ(result.nStatus, c.nStatus) << c.args[1];
        EXPECT_EQ(result.strOut, c.strOut) << c.args[1];
        EXPECT_EQ(result.strErr, c.strErr) << c.args[1];
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.JPEG")));
}

TEST(VornCli, RefusedFilesAreNamedWithTheReasonAndColourImagesGetANote)
{
    CTempDir dir;
    auto bitFields = MakeBmp(30, 20, 8, NoiseBytes(1));
    bitFields[30] = 3; // biCompression
    auto cut = MakeBmp(30, 20, 8, NoiseBytes(1));
    cut.resize(cut.size() - 1);
    PngShape rgba;
    rgba.nColourType = PNG_COLOR_TYPE_RGB_ALPHA;
    const std::map<std::string, std::vector<unsigned char>> files = {
        {"x.bmp", bitFields},
        {"cut.bmp", cut},
        {"colour.bmp", MakeBmp(30, 20, 24, NoiseBytes(1))},
        {"rgba.png", MakePng(rgba)},
        {"photo.jpg", MakeJpeg({}, [](int x, int y, int c) { return QuadrantSample(x, y, c, 3); })},
        {"cmyk.jpg", MakeJpeg({.nComponents = 4}, [](int, int, int) { return BYTE{9}; })},
        {"empty.bmp", {}},
    };
    for (const auto& [strName, bytes] : files)
        WriteFileBytes(dir.File(strName), bytes);

    const std::string strNote = " has 24 bits per pixel: only its first width × height bytes are "
                                "processed, about a third of the picture\n";
    const CliCase cases[] = {
        {{"open", dir.File("x.bmp"), "info"},
         1,
         "",
         "vorn-cli: " + dir.File("x.bmp") +
             ": compressed with BI_BITFIELDS, which is not supported\n"},
        {{"metrics", dir.File("cut.bmp"), dir.File("cut.bmp")},
         1,
         "",
         "vorn-cli: " + dir.File("cut.bmp") + ": file ends inside the pixel array\n"},
        {{"open", dir.File("empty.bmp")},
         1,
         "",
         "vorn-cli: " + dir.File("empty.bmp") + ": the file is empty\n"},
        // The note on a colour image comes with the first command that
        // processes part of it, once; not at open, nor after grey.
        {{"open", dir.File("colour.bmp")}, 0, "", ""},
        {{"open", dir.File("colour.bmp"), "encrypt", "decrypt", "analyse", "break"},
         0,
         "",
         "vorn-cli: note: " + dir.File("colour.bmp") + strNote},
        {{"open", dir.File("rgba.png"), "encrypt"},
         0,
         "",
         "vorn-cli: note: " + dir.File("rgba.png") + ": its alpha channel was dropped\n" +
             "vorn-cli: note: " + dir.File("rgba.png") + strNote},
        {{"open", dir.File("photo.jpg"), "grey", "encrypt", "analyse"}, 0, "", ""},
        {{"open", dir.File("cmyk.jpg")},
         1,
         "",
         "vorn-cli: " + dir.File("cmyk.jpg") + ": a CMYK JPEG, which is not supported\n"},
        {{"open", dir.File("photo.jpg"), "save", dir.File("out.JPEG")},
         1,
         "",
         "vorn-cli: " + dir.File("out.JPEG") +
             ": not saved as JPEG: its lossy compression changes the pixel bytes, and a "
             "cipher image would no longer decrypt; save as .bmp or .png\n"},
    };
    for (const CliCase& c : cases)
    {
        const CliResult result = RunVornCli(c.args);
        EXPECT_EQ(result.nStatus, c.nStatus) << c.args[1];
        EXPECT_EQ(result.strOut, c.strOut) << c.args[1];
        EXPECT_EQ(result.strErr, c.strErr) << c.args[1];
    }
}

// A mask from a smaller image restores only the bytes it covers, and says so;
// one from an image of the same size or larger covers them all.
TEST(VornCli, BreakSaysHowManyBytesASmallerMaskCovers)
{
    CTempDir dir;
    WriteFileBytes(dir.File("small.bmp"), MakeBmp(16, 8, 8, NoiseBytes(1)));
    WriteFileBytes(dir.File("large.bmp"), MakeBmp(32, 8, 8, NoiseBytes(2)));
    const CliResult smaller =
        RunVornCli({"key", "3", "6", "151", "open", dir.File("small.bmp"), "encrypt", "analyse",
                    "open", dir.File("large.bmp"), "encrypt", "break"});
    EXPECT_EQ(smaller.nStatus, 0);
    EXPECT_EQ(smaller.strErr, "vorn-cli: note: break: the mask covers the first 128 of the 256 "
                              "bytes; the other 128 stay as the cipher image has them\n");
    const CliResult larger =
        RunVornCli({"key", "3", "6", "151", "open", dir.File("large.bmp"), "encrypt", "analyse",
                    "open", dir.File("small.bmp"), "encrypt", "break"});
    EXPECT_EQ(larger.nStatus, 0);
    EXPECT_EQ(larger.strErr, "");
}

// --times: a line for each command that ran, the failed one included, after
// its own messages; the output is the run's without it.
TEST(VornCli, TimesGivesEachCommandsWallTime)
{
    CTempDir dir;
    WriteFileBytes(dir.File("p.bmp"), MakeBmp(16, 8, 8, NoiseBytes(1)));
    const std::vector<std::string> args = {"key",     "3",
                                           "6",       "151",
                                           "open",    dir.File("p.bmp"),
                                           "encrypt", "info",
                                           "open",    dir.File("none.bmp")};
    std::vector<std::string> timed = args;
    timed.insert(timed.begin() + 4, "--times");
    const CliResult plain = RunVornCli(args), result = RunVornCli(timed);
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_EQ(result.strOut, plain.strOut);
    const std::vector<std::string> lines = Lines(result.strErr);
    const char* names[] = {"key", "open", "encrypt", "info", "open"};
    const std::size_t nLineOf[] = {0, 1, 2, 3, 5};
    ASSERT_EQ(lines.size(), std::size(names) + 1) << result.strErr;
    EXPECT_EQ(lines[4], Lines(plain.strErr).at(0)) << "the failure is said before its time";
    for (std::size_t i = 0; i < std::size(names); ++i)
    {
        const std::string& strLine = lines[nLineOf[i]];
        SCOPED_TRACE(strLine);
        const std::string strStart = std::string("vorn-cli: time: ") + names[i] + ": ";
        ASSERT_EQ(strLine.rfind(strStart, 0), 0u);
        std::size_t nEnd = 0;
        const double dMs = std::stod(strLine.substr(strStart.size()), &nEnd);
        EXPECT_GE(dMs, 0.0);
        EXPECT_EQ(strLine.substr(strStart.size() + nEnd), " ms");
    }
}

TEST(VornCli, AnOutOfMemoryReportFailsTheRun)
{
    long nConstruction = 0;
    {
        CRecordingHost host;
        const long nBefore = platform::AllocationCount();
        CCipherWorkbench wb(host);
        nConstruction = platform::AllocationCount() - nBefore;
    }
    platform::FailAllocation(nConstruction + 1); // the chaos array of Initialize
    const CliResult result = RunVornCli({"info"});
    platform::FailAllocation(0);
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, "vorn-cli: out of memory\n"); // not the window's box text
}

// A cipher image saved by one run decrypts in another with the same key.
TEST(VornCli, ASavedCipherImageDecryptsInALaterRun)
{
    CTempDir dir;
    const std::string strPlain = dir.File("plain.bmp");
    WriteFileBytes(strPlain, MakeBmp(30, 20, 8, NoiseBytes(7)));
    const std::string strCipher = dir.File("cipher.bmp");
    const std::string strBack = dir.File("back.bmp");

    ASSERT_EQ(RunVornCli({"mode", "fixed8", "key", "2", "3", "99", "open", strPlain, "encrypt",
                          "save", strCipher})
                  .nStatus,
              0);
    ASSERT_EQ(RunVornCli({"open", strCipher, "mode", "fixed8", "key", "2", "3", "99", "decrypt",
                          "save", strBack})
                  .nStatus,
              0);
    const auto plain = ReadFileBytes(strPlain);
    const auto cipher = ReadFileBytes(strCipher);
    const auto back = ReadFileBytes(strBack);
    ASSERT_EQ(back.size(), plain.size());
    EXPECT_NE(cipher, plain);
    EXPECT_TRUE(std::equal(back.begin() + 1078, back.end(), plain.begin() + 1078));
}

// A colour photo turned grey encrypts whole, and its cipher image decrypts in
// a later run to the same grey image.
TEST(VornCli, AJpegPhotoTurnsGreyAndItsCipherImageDecryptsInALaterRun)
{
    CTempDir dir;
    const std::string strPhoto = dir.File("photo.jpg");
    WriteFileBytes(strPhoto,
                   MakeJpeg({.nWidth = 60, .nHeight = 40, .nQuality = 90}, [](int x, int y, int c)
                            { return static_cast<BYTE>(x * 4 + y * (c + 1)); }));
    const std::string strGrey = dir.File("grey.bmp");
    const std::string strCipher = dir.File("cipher.bmp");
    const std::string strBack = dir.File("back.bmp");

    const CliResult first = RunVornCli({"open", strPhoto, "grey", "key", "2", "3", "99", "save",
                                        strGrey, "encrypt", "show", "cipher", "save", strCipher});
    ASSERT_EQ(first.nStatus, 0) << first.strErr;
    EXPECT_EQ(first.strErr, "") << "grey made the picture whole: no colour note";
    ASSERT_EQ(
        RunVornCli({"open", strCipher, "key", "2", "3", "99", "decrypt", "save", strBack}).nStatus,
        0);
    CDib grey, cipher;
    ASSERT_TRUE(grey.Load(strGrey));
    ASSERT_TRUE(cipher.Load(strCipher));
    EXPECT_EQ(grey.m_nBitCount, 8);
    EXPECT_EQ(grey.m_nImageBytes, 2400u); // rows of 60 bytes: every byte is a pixel
    // Encrypted up to the last row (the top one, stored last) as everywhere.
    int nChanged = 0, nChangedInLastRow = 0;
    for (DWORD i = 0; i < grey.m_nImageBytes; ++i)
        if (grey.m_lpBits[i] != cipher.m_lpBits[i])
        {
            ++nChanged;
            nChangedInLastRow += i >= 2340 ? 1 : 0;
        }
    EXPECT_GT(nChanged, 1200);
    EXPECT_GT(nChangedInLastRow, 30);
    EXPECT_EQ(ReadFileBytes(strBack), ReadFileBytes(strGrey));
}

TEST(VornCli, TheDemoRestoresMostOfTheSecondImage)
{
    CTempDir dir;
    const std::string strDemo = (dir.Path() / "out").string();
    const CliResult result = RunVornCli({"demo", strDemo});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_TRUE(result.strErr.empty()) << result.strErr;
    EXPECT_NE(result.strOut.find("of its pixels are restored"), std::string::npos) << result.strOut;

    std::map<std::string, std::vector<unsigned char>> files;
    for (const char* pszName :
         {"first-plain", "first-cipher", "mask", "second-plain", "second-cipher", "second-broken"})
    {
        files[pszName] = ReadFileBytes(strDemo + "/" + pszName + ".bmp");
        ASSERT_EQ(files[pszName].size(), 66614u) << pszName;
    }
    const auto& plain = files["second-plain"];
    const auto& broken = files["second-broken"];
    const auto nSame = std::inner_product(plain.begin() + 1078, plain.end(), broken.begin() + 1078,
                                          0L, std::plus<>(), std::equal_to<>());
    EXPECT_GT(nSame, 65536L * 9 / 10);
    EXPECT_NE(files["second-cipher"], plain);
}
