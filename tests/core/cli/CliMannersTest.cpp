// SPDX-License-Identifier: MIT
// How vorn-cli reads its command line and answers for help, versions and
// mistakes, beside what the commands do.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/cli/CliResult.h"
#include "core/support/TempDir.h"

namespace
{
const std::string kShapes = HELT_SOURCE_DIR "/samples/shapes.bmp";
} // namespace

TEST(CliManners, HelpVersionAndMistakes)
{
    struct Case
    {
        std::vector<std::string> args;
        int nStatus;
        std::string strOut; // found in standard output
        std::string strErr; // found in standard error
    };
    const Case cases[] = {
        {{"--version"}, 0, "vorn-cli 1.", ""},
        {{"help", "open"}, 0, "usage: vorn-cli open PATH\n", ""},
        {{"open", "--help"}, 0, "usage: vorn-cli open PATH\n", ""},
        {{"metrics", "-h"}, 0, "--histogram", ""},
        {{"help"}, 0, "commands:", ""},
        {{"help", "frobnicate"}, 2, "", "unknown command frobnicate"},
        {{"opne", "x.bmp"}, 2, "", "unknown command opne; did you mean open?"},
        {{"info", "--csvv", "x"}, 2, "", "unknown option --csvv; did you mean --csv?"},
        {{"info", "--append=yes"}, 2, "", "--append takes no value"},
        // --opt=value and --opt value; -- ends the options.
        {{"--seed=7", "key", "1", "2", "3", "info"}, 0, "Alpha=1", ""},
        {{"--seed", "x", "info"}, 2, "", "--seed x: not a whole number"},
        {{"key", "1", "2", "3", "open", "--", "--missing.bmp"}, 1, "", "--missing.bmp"},
        // One --csv file written by two commands is refused before anything runs.
        {{"report", "report", "--csv", "r.csv"}, 2, "", "report and report would both write"},
    };
    for (const Case& c : cases)
    {
        std::string strLine;
        for (const std::string& strArg : c.args)
            strLine += " " + strArg;
        const CliResult result = RunVornCli(c.args);
        EXPECT_EQ(result.nStatus, c.nStatus) << strLine << "\n" << result.strErr;
        EXPECT_NE(result.strOut.find(c.strOut), std::string::npos) << strLine << result.strOut;
        EXPECT_NE(result.strErr.find(c.strErr), std::string::npos) << strLine << result.strErr;
    }
}

TEST(CliManners, EveryHelpLineFitsEightyColumns)
{
    std::vector<std::vector<std::string>> lines = {{"--help"}};
    for (const char* pszCommand :
         {"open", "open-cipher", "save", "grey", "key", "metrics", "report", "demo", "show"})
        lines.push_back({"help", pszCommand});
    for (const auto& args : lines)
    {
        const CliResult result = RunVornCli(args);
        ASSERT_EQ(result.nStatus, 0) << args.back();
        std::istringstream text(result.strOut);
        for (std::string strLine; std::getline(text, strLine);)
            EXPECT_LE(strLine.size(), 80u) << strLine;
    }
}

// A seed repeats the run's random key; different seeds draw different keys.
TEST(CliManners, ASeedRepeatsTheRandomKey)
{
    const CliResult first = RunVornCli({"--seed", "12345", "info"});
    const CliResult again = RunVornCli({"info", "--seed", "12345"});
    const CliResult other = RunVornCli({"--seed", "54321", "info"});
    ASSERT_EQ(first.nStatus, 0) << first.strErr;
    EXPECT_EQ(first.strOut, again.strOut);
    EXPECT_NE(first.strOut, other.strOut);
}

// Taken as they were, seeds 1 to 12 all drew x0 = 0 and neighbouring seeds
// shared x0 (101 to 103 gave 2); without a seed, runs in one second drew the
// same key.
TEST(CliManners, SeedsAndRunsDrawUnrelatedKeys)
{
    std::set<std::string> lines;
    for (int n = 1; n <= 24; ++n)
    {
        const CliResult result = RunVornCli({"--seed", std::to_string(n), "info"});
        ASSERT_EQ(result.nStatus, 0) << result.strErr;
        EXPECT_EQ(result.strOut.find("x(0)=0，"), std::string::npos) << n;
        lines.insert(result.strOut);
    }
    EXPECT_EQ(lines.size(), 24u);
    std::set<std::string> unseeded;
    for (int n = 0; n < 4; ++n)
        unseeded.insert(RunVornCli({"info"}).strOut);
    EXPECT_GT(unseeded.size(), 1u);
}

TEST(CliManners, CsvRowsAppendToAFile)
{
    CTempDir dir;
    const std::string strCsv = dir.File("r.csv");
    ASSERT_EQ(RunVornCli({"key", "3", "5", "7", "report", "--csv", strCsv}).nStatus, 0);
    ASSERT_EQ(RunVornCli({"key", "2", "4", "9", "report", "--csv", strCsv, "--append"}).nStatus, 0);
    std::ifstream in(strCsv, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string strLine; std::getline(in, strLine);)
        lines.push_back(strLine);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "figure,value,share,file,key\r");
    std::size_t nHeaders = 0, nFirst = 0, nSecond = 0;
    for (const std::string& strLine : lines)
    {
        nHeaders += strLine.starts_with("figure,") ? 1 : 0;
        nFirst += strLine.ends_with(",3 5 7 ieee\r") ? 1 : 0;
        nSecond += strLine.ends_with(",2 4 9 ieee\r") ? 1 : 0;
    }
    EXPECT_EQ(nHeaders, 1u);
    EXPECT_GT(nFirst, 0u);
    EXPECT_EQ(nFirst, nSecond);
}

// The demo and report print the key in English; info keeps the window's line.
TEST(CliManners, KeyLines)
{
    const CliResult report = RunVornCli({"key", "3", "6", "151", "report", "info"});
    ASSERT_EQ(report.nStatus, 0) << report.strErr;
    EXPECT_NE(report.strOut.find("key: Alpha=3 Beta=6 x0=151, IEEE double arithmetic\n"),
              std::string::npos);
    EXPECT_NE(report.strOut.find("VORN密钥信息：Alpha=3，Beta=6，x0=151，IEEE浮点运算\n"),
              std::string::npos);
    const CliResult metrics = RunVornCli({"metrics", kShapes, kShapes});
    ASSERT_EQ(metrics.nStatus, 0) << metrics.strErr;
    EXPECT_NE(metrics.strOut.find("drawn at random"), std::string::npos);
    EXPECT_NE(metrics.strOut.find("no diffusion"), std::string::npos);
    EXPECT_EQ(metrics.strOut.find("histograms"), std::string::npos) << "only with --histogram";
}
