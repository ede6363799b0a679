// SPDX-License-Identifier: MIT
// A save cut short: by a signal that ends the program (the temporary file is
// removed first), and by the limit of a file's size (a write error).
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/support/NodeLimits.h"
#include "core/support/TempDir.h"
#include "platform/core/SaveFile.h"
#include "platform/core/TempFiles.h"

namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const Bytes kOld = {'o', 'l', 'd'};

std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// In a child process set up as vorn-cli is: starts a save of the target,
// writes part of it, says so through the pipe and waits to be ended.
pid_t StartSaveAndWait(const std::string& strTarget)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        platform::RemoveTempFilesOnSignals();
        CSaveFile file;
        if (!file.Open(strTarget) || file.WritesInPlace())
            ::_exit(2);
        file.Write("partial", 7);
        const char cReady = 'r';
        if (::write(fds[1], &cReady, 1) != 1)
            ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    char cReady = 0;
    const bool bReady = pid > 0 && ::read(fds[0], &cReady, 1) == 1;
    ::close(fds[0]);
    if (pid > 0 && !bReady)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(TempFiles, EndingSignalsRemoveTheTemporaryFileAndStillEndTheProgram)
{
    SKIP_UNDER_WEBASSEMBLY(kNoProcessesUnderNode);
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(nSignal));
        CTempDir dir;
        const std::string strTarget = dir.File("image.bmp");
        WriteFileBytes(strTarget, kOld);
        const pid_t pid = StartSaveAndWait(strTarget);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(Listing(dir.Path()).size(), 2u); // the target and the temporary file
        ::kill(pid, nSignal);
        int nStatus = 0;
        ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(nStatus));
        EXPECT_EQ(WTERMSIG(nStatus), nSignal);
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"image.bmp"});
        EXPECT_EQ(ReadFileBytes(strTarget), kOld);
    }
}

// After kill -9 nothing can run: the next save to the folder removes the file.
TEST(TempFiles, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    SKIP_UNDER_WEBASSEMBLY(kNoProcessesUnderNode);
    CTempDir dir;
    const std::string strTarget = dir.File("image.bmp");
    WriteFileBytes(strTarget, kOld);
    const pid_t pid = StartSaveAndWait(strTarget);
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_EQ(Listing(dir.Path()).size(), 2u);

    CFileException error;
    ASSERT_EQ(platform::SaveBytes(dir.File("other.bmp"), kOld, error),
              platform::SaveOutcome::Saved);
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"image.bmp", "other.bmp"}));
}

TEST(TempFiles, AWriteBeyondTheFileSizeLimitIsAWriteError)
{
    SKIP_UNDER_WEBASSEMBLY(kNoProcessesUnderNode);
    CTempDir dir;
    const std::string strTarget = dir.File("image.bmp");
    WriteFileBytes(strTarget, kOld);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        platform::IgnoreFileSizeSignal();
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        CFileException error;
        const platform::SaveOutcome outcome =
            platform::SaveBytes(strTarget, Bytes(8192, 'n'), error);
        ::_exit(outcome == platform::SaveOutcome::NotWritten && error.m_lOsError == EFBIG &&
                        error.m_cause == CFileException::diskFull
                    ? 0
                    : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"image.bmp"});
    EXPECT_EQ(ReadFileBytes(strTarget), kOld);
}
} // namespace
