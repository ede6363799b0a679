// SPDX-License-Identifier: MIT
// Every allocation of each measuring command of vorn-cli fails in turn, both
// from the C++ free store and from the program's private heaps: the command
// then fails with a line, never with an escaped std::bad_alloc.
//
// This program replaces the global operator new, so it is a test program of
// its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>

#include "cli/CliRunner.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "platform/core/Heap.h"
#include "tests/support/NaturalPicture.h"

namespace
{
std::atomic<long> g_nFailAt{0}; // the allocation to fail, counted down; 0: none
std::atomic<bool> g_bFailed{false};
} // namespace

void* operator new(std::size_t nBytes)
{
    if (g_nFailAt.load() > 0 && g_nFailAt.fetch_sub(1) == 1)
    {
        g_bFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(nBytes != 0 ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
struct Outcome
{
    int nStatus;
    std::string strErr;
    bool bFaultHit;
};

// Runs the command line with the n-th allocation of the chosen kind failing.
Outcome RunFailing(const std::vector<std::string>& args, long n, bool bPrivateHeap)
{
    std::ostringstream out, err;
    g_bFailed = false;
    const long nHeapBefore = platform::AllocationCount();
    if (bPrivateHeap)
        platform::FailAllocation(n);
    else
        g_nFailAt = n;
    const int nStatus = RunCli(args, out, err);
    g_nFailAt = 0;
    platform::FailAllocation(0);
    const bool bHit =
        bPrivateHeap ? platform::AllocationCount() - nHeapBefore >= n : g_bFailed.load();
    return {nStatus, err.str(), bHit};
}

class CliOutOfMemory : public ::testing::Test
{
protected:
    CTempDir m_dir;
    std::string m_strPlain, m_strCipher;

    void SetUp() override
    {
        // Large enough for every measure (local entropy takes 44 x 44 blocks).
        m_strPlain = m_dir.File("plain.bmp");
        WriteFileBytes(m_strPlain, MakeBmp(48, 46, 8, NoiseBytes(3)));
        m_strCipher = m_dir.File("cipher.bmp");
        std::ostringstream out, err;
        const std::vector<std::string> args = {"key",    "3",        "5",        "9",
                                               "open",   m_strPlain, "encrypt",  "show",
                                               "cipher", "save",     m_strCipher};
        ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    }

    void ExpectEveryFailureReported(const std::vector<std::string>& args)
    {
        ExpectEveryFailureReported([&](long) { return args; });
    }

    // The same with a command line of its own for each run (a new folder to write).
    void ExpectEveryFailureReported(const std::function<std::vector<std::string>(long)>& argsFor)
    {
        for (const bool bPrivateHeap : {false, true})
        {
            long n = 1;
            for (;; ++n)
            {
                const Outcome outcome = RunFailing(argsFor(n), n, bPrivateHeap);
                if (!outcome.bFaultHit)
                {
                    EXPECT_EQ(outcome.nStatus, 0) << outcome.strErr;
                    break;
                }
                // A failure the program gets round is no failure of the run.
                if (outcome.nStatus == 0)
                    continue;
                EXPECT_EQ(outcome.nStatus, 1) << "allocation " << n;
                // "out of memory", or what the command could not do for want of it.
                const bool bSaid = outcome.strErr.starts_with("vorn-cli: ") ||
                                   outcome.strErr.starts_with("VORN: ");
                EXPECT_TRUE(bSaid) << "allocation " << n << ": " << outcome.strErr;
                ASSERT_LT(n, 100000) << "no end to the allocations";
            }
            EXPECT_GT(n, 1) << (bPrivateHeap ? "private heap" : "free store");
        }
    }
};
} // namespace

TEST_F(CliOutOfMemory, Metrics)
{
    ExpectEveryFailureReported({"key", "3", "5", "9", "metrics", m_strPlain, m_strCipher, "--csv",
                                m_dir.File("m.csv"), "--histogram"});
}

TEST_F(CliOutOfMemory, AnalyseAndReport)
{
    ExpectEveryFailureReported({"key", "3", "5", "9", "open", m_strPlain, "encrypt", "analyse",
                                "break", "report", "--reference", m_strPlain});
}

// Both searches: the known pair of noise images, and a natural-looking
// picture's cipher image alone (noise would leave no key standing out).
TEST_F(CliOutOfMemory, KeySearch)
{
    ExpectEveryFailureReported({"keysearch", m_strPlain, m_strCipher});

    const int nWidth = 96, nHeight = 64;
    const std::string strNatural = m_dir.File("natural.bmp");
    WriteFileBytes(strNatural,
                   MakeBmp(nWidth, nHeight, 8,
                           [&](std::size_t i)
                           {
                               const int x = static_cast<int>(i % nWidth);
                               const int y = static_cast<int>(i / nWidth);
                               return static_cast<BYTE>(NaturalLevel(x, y, nWidth, nHeight, 0));
                           }));
    const std::string strSealed = m_dir.File("natural-cipher.bmp");
    std::ostringstream out, err;
    const std::vector<std::string> args = {
        "key", "3", "5", "9", "open", strNatural, "encrypt", "show", "cipher", "save", strSealed};
    ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    ExpectEveryFailureReported({"keysearch", strSealed});
}

TEST_F(CliOutOfMemory, LeakAndPeriod)
{
    ExpectEveryFailureReported(
        {"mode", "fixed8", "leak", m_strCipher, m_dir.File("leak.bmp"), "period"});
}

// A handout that runs out of memory fails whole: no folder, no temporary one.
// Grading runs out of memory only as a failure of the run, never as a
// student's 0 %.
TEST_F(CliOutOfMemory, HandoutAndGrade)
{
    const std::string strPictures = m_dir.File("pictures");
    std::filesystem::create_directories(strPictures);
    WriteFileBytes(strPictures + "/a.bmp", MakeBmp(48, 46, 8, NoiseBytes(4)));
    WriteFileBytes(strPictures + "/b.bmp", MakeBmp(40, 30, 24, NoiseBytes(5)));
    const std::string strRuns = m_dir.File("runs");
    int nRun = 0;
    ExpectEveryFailureReported(
        [&](long)
        {
            return std::vector<std::string>{
                "handout", "--students", "2",         "--seed",
                "1",       "--pictures", strPictures, strRuns + "/" + std::to_string(++nRun)};
        });
    // Only the handouts that ran whole are there.
    for (const auto& entry : std::filesystem::directory_iterator(strRuns))
        EXPECT_TRUE(std::filesystem::exists(entry.path() / "answers.csv")) << entry.path();

    const std::string strLab = m_dir.File("lab"), strIn = m_dir.File("in");
    std::ostringstream out, err;
    const std::vector<std::string> args = {"handout", "--students", "2",         "--seed",
                                           "1",       "--pictures", strPictures, strLab};
    ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    std::filesystem::create_directories(strIn + "/student-001");
    std::filesystem::copy_file(strPictures + "/a.bmp", strIn + "/student-001/broken.bmp");
    ExpectEveryFailureReported({"grade", strLab + "/answers.csv", strIn});
}

// Every reader's path says an allocation that failed as the file's failure,
// "vorn-cli: FILE: out of memory", never in the window's box texts.
TEST_F(CliOutOfMemory, ReadersNameTheFile)
{
    const std::string strPng = m_dir.File("plain.png");
    {
        std::ostringstream out, err;
        const std::vector<std::string> args = {"open", m_strPlain, "save", strPng};
        ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    }
    struct Reader
    {
        std::vector<std::string> args;
        std::string strFile; // the file an allocation failure is told for
    };
    const std::vector<Reader> readers = {
        {{"open", m_strPlain}, m_strPlain},
        {{"open", strPng}, strPng},
        {{"key", "3", "5", "9", "open", m_strPlain, "open-cipher", m_strCipher}, m_strCipher},
        {{"leak", strPng, m_dir.File("leak.bmp")}, strPng},
    };
    for (const Reader& reader : readers)
    {
        bool bToldForFile = false;
        for (long n = 1;; ++n)
        {
            const Outcome outcome = RunFailing(reader.args, n, true);
            if (!outcome.bFaultHit)
                break;
            EXPECT_EQ(outcome.strErr.find("VORN"), std::string::npos)
                << reader.args[0] << ", allocation " << n << ": " << outcome.strErr;
            EXPECT_EQ(outcome.strErr.find("内存"), std::string::npos)
                << reader.args[0] << ", allocation " << n << ": " << outcome.strErr;
            bToldForFile = bToldForFile ||
                           outcome.strErr == "vorn-cli: " + reader.strFile + ": out of memory\n";
            ASSERT_LT(n, 100000) << "no end to the allocations";
        }
        EXPECT_TRUE(bToldForFile) << reader.strFile;
    }
}
