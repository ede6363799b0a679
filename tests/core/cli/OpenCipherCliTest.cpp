// SPDX-License-Identifier: MIT
// The lab from files: a pair made in one run is opened in another with
// open-cipher and attacked as a pair the workbench encrypted; a file that
// cannot be the plain image's cipher image stops the run with the reason.
#include <gtest/gtest.h>

#include "core/cli/CliResult.h"
#include "core/support/TempDir.h"
#include "tests/support/BmpFile.h"

namespace
{
// The report's lines after its first, which names the run's key.
std::string ReportAfterKey(const std::string& strOut)
{
    return strOut.substr(strOut.find('\n') + 1);
}
} // namespace

TEST(OpenCipherCli, APairFromFilesBreaksAsThePairTheWorkbenchEncrypted)
{
    CTempDir dir;
    const auto file = [&](const char* pszName) { return dir.File(pszName); };
    WriteFileBytes(file("p1.bmp"), MakeBmp(64, 48, 8, NoiseBytes(1)));
    WriteFileBytes(file("p2.bmp"), MakeBmp(64, 48, 8, NoiseBytes(2)));
    const std::vector<std::string> key = {"key", "5", "2", "77", "mode", "fixed8"};
    std::vector<std::string> make = key;
    make.insert(make.end(),
                {"open", file("p1.bmp"), "encrypt", "show", "cipher", "save", file("c1.bmp"),
                 "open", file("p2.bmp"), "encrypt", "show", "cipher", "save", file("c2.bmp")});
    ASSERT_EQ(RunVornCli(make).nStatus, 0);

    // The lab's road, without the key.
    const CliResult lab =
        RunVornCli({"open", file("p1.bmp"), "open-cipher", file("c1.bmp"), "analyse", "report",
                    "open", file("c2.bmp"), "break", "show", "plain", "save", file("p2b.bmp")});
    ASSERT_EQ(lab.nStatus, 0) << lab.strErr;
    EXPECT_EQ(lab.strErr, "");
    // The road the workbench encrypts itself, with the key.
    std::vector<std::string> road = key;
    road.insert(road.end(),
                {"open", file("p1.bmp"), "encrypt", "analyse", "report", "open", file("p2.bmp"),
                 "encrypt", "break", "show", "plain", "save", file("p2r.bmp")});
    const CliResult own = RunVornCli(road);
    ASSERT_EQ(own.nStatus, 0) << own.strErr;

    EXPECT_EQ(ReportAfterKey(lab.strOut), ReportAfterKey(own.strOut));
    // The first line names the key held; the lab's is not the pair's.
    EXPECT_EQ(lab.strOut.rfind("key held (not the pair's): ", 0), 0u) << lab.strOut;
    EXPECT_EQ(own.strOut.rfind("key: Alpha=5 Beta=2 x0=77, 8-bit", 0), 0u) << own.strOut;
    const auto broken = ReadFileBytes(file("p2b.bmp"));
    EXPECT_EQ(broken, ReadFileBytes(file("p2r.bmp")));
    EXPECT_NE(broken, ReadFileBytes(file("c2.bmp")));
}

TEST(OpenCipherCli, AFileThatCannotBeThePlainImagesCipherImageStopsTheRun)
{
    CTempDir dir;
    const auto file = [&](const char* pszName) { return dir.File(pszName); };
    WriteFileBytes(file("plain.bmp"), MakeBmp(30, 20, 8, NoiseBytes(1)));
    WriteFileBytes(file("wide.bmp"), MakeBmp(32, 20, 8, NoiseBytes(2)));
    WriteFileBytes(file("colour.bmp"), MakeBmp(30, 20, 24, NoiseBytes(3)));
    WriteFileBytes(file("colour2.bmp"), MakeBmp(30, 20, 24, NoiseBytes(4)));
    WriteFileBytes(file("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    const std::string strNote = " has 24 bits per pixel: only its first width × height bytes are "
                                "processed, about a third of the picture\n";
    struct Case
    {
        std::vector<std::string> args;
        int nStatus;
        std::string strErr;
    };
    const Case cases[] = {
        {{"open", file("plain.bmp"), "open-cipher", file("wide.bmp"), "info"},
         1,
         "vorn-cli: " + file("wide.bmp") +
             ": it is 32 x 20 pixels, the plain image 30 x 20; a cipher image has its plain "
             "image's size\n"},
        {{"open", file("plain.bmp"), "open-cipher", file("colour.bmp"), "info"},
         1,
         "vorn-cli: " + file("colour.bmp") +
             ": it has 24 bits a pixel, the plain image 8; a cipher image has its plain image's "
             "bit count\n"},
        {{"open-cipher", file("plain.bmp"), "info"},
         1,
         "vorn-cli: " + file("plain.bmp") +
             ": there is no plain image to pair it with; open one first\n"},
        {{"open", file("plain.bmp"), "open-cipher", file("missing.bmp"), "info"},
         1,
         "vorn-cli: " + file("missing.bmp") + ": No such file or directory\n"},
        {{"open", file("plain.bmp"), "open-cipher", file("text.bmp"), "info"},
         1,
         "vorn-cli: " + file("text.bmp") + ": not a BMP, PNG or JPEG file\n"},
        // A colour pair is a pair too, with the colour image's note for each
        // file once analyse processes them.
        {{"open", file("colour.bmp"), "open-cipher", file("colour2.bmp"), "analyse"},
         0,
         "vorn-cli: note: " + file("colour.bmp") + strNote +
             "vorn-cli: note: " + file("colour2.bmp") + strNote},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[1] + " " + c.args[c.args.size() > 3 ? 3 : 1]);
        const CliResult result = RunVornCli(c.args);
        EXPECT_EQ(result.nStatus, c.nStatus);
        EXPECT_EQ(result.strOut, "") << "info never runs";
        EXPECT_EQ(result.strErr, c.strErr);
    }
}
