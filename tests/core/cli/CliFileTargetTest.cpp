// SPDX-License-Identifier: MIT
// vorn-cli meeting pipes, devices and full file systems: it answers at once
// with the path and the reason, and what was at the path stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliRunner.h"
#include "core/support/FullDevice.h"
#include "core/support/HangGuard.h"
#include "core/support/NodeLimits.h"
#include "core/support/SmallFileSystem.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "platform/core/File.h"

namespace
{
namespace fs = std::filesystem;

struct CliRun
{
    int nStatus;
    std::string strErr;
};

CliRun RunVornCli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int nStatus = RunCli(args, out, err);
    return {nStatus, err.str()};
}

TEST(VornCliFileTargets, APipeIsRefusedAtOnceUnlessSomethingReadsIt)
{
    const CHangGuard guard(30);
    CTempDir dir;
    const std::string strPipe = dir.File("x.bmp");
    MAKE_FIFO_OR_SKIP(strPipe);
    const std::string strImage = dir.File("plain.bmp");
    WriteFileBytes(strImage, MakeBmp(8, 8, 8, NoiseBytes(3)));

    const struct
    {
        std::vector<std::string> args;
        std::string strErr;
    } cases[] = {
        {{"open", strPipe}, "vorn-cli: " + strPipe + ": not a regular file\n"},
        {{"metrics", strImage, strPipe}, "vorn-cli: " + strPipe + ": not a regular file\n"},
        {{"open", strImage, "save", strPipe},
         "vorn-cli: " + strPipe + ": no program reads from it\n"},
        {{"report", "--csv", strPipe}, "vorn-cli: " + strPipe + ": no program reads from it\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args[0]);
        const CliRun run = RunVornCli(c.args);
        EXPECT_EQ(run.nStatus, 1);
        EXPECT_EQ(run.strErr, c.strErr);
        EXPECT_TRUE(fs::is_fifo(strPipe));
    }
}

// The CSV file onto a device node of our own (/dev/full's numbers): a write
// error with its reason, and the node stays the same node.
TEST(VornCliFileTargets, ACsvFileOntoADeviceLeavesTheDevice)
{
    CTempDir dir;
    const std::string strDevice = FullDevice(dir.Path().string());
    struct stat before
    {
    };
    if (strDevice.empty() || ::stat(strDevice.c_str(), &before) != 0)
        GTEST_SKIP() << "no device like /dev/full";
    const CliRun run = RunVornCli({"report", "--csv", strDevice});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.strErr, "vorn-cli: " + strDevice + ": " + std::strerror(ENOSPC) + "\n");
    struct stat after
    {
    };
    ASSERT_EQ(::stat(strDevice.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

// The CSV file onto a full file system: a small one filled up when we may
// mount it, else the write made to fail as a full disk fails it. The old file
// keeps its bytes.
TEST(VornCliFileTargets, ACsvFileOntoAFullFileSystemKeepsTheOldFile)
{
    CTempDir dir;
    const std::string strOld = "figure,value,share\r\nold,1,\r\n";
    const std::vector<unsigned char> old(strOld.begin(), strOld.end());
    const std::string strMount = dir.File("mnt");
    fs::create_directory(strMount);
    const bool bMounted = MountSmallFileSystem(strMount, "size=64k");
    const std::string strCsv = strMount + "/figures.csv";
    WriteFileBytes(strCsv, old);
    if (bMounted)
        WriteFileBytes(strMount + "/filler", std::vector<unsigned char>(128 * 1024, 'f'));
    else
        platform::FailFileWrite(1);
    const CliRun run = RunVornCli({"report", "--csv", strCsv});
    platform::ResetFileFaults();
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.strErr, "vorn-cli: " + strCsv + ": " + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(ReadFileBytes(strCsv), old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(strMount))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected =
        bMounted ? std::vector<std::string>{"figures.csv", "filler"}
                 : std::vector<std::string>{"figures.csv"};
    EXPECT_EQ(names, expected);
    if (bMounted)
        UnmountSmallFileSystem(strMount);
}
} // namespace
