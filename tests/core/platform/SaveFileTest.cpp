// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/support/NodeLimits.h"
#include "core/support/TempDir.h"
#include "platform/core/SaveFile.h"

namespace
{
using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd', '!'};
const Bytes kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

// Everything in the folder, to see that no temporary file is left behind.
std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& strPath)
{
    struct stat st
    {
    };
    ::stat(strPath.c_str(), &st);
    return st.st_mode & 07777;
}

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_strTarget = m_dir.File("image.bmp");
        WriteFileBytes(m_strTarget, kOld);
    }
    void TearDown() override { platform::ResetFileFaults(); }

    CTempDir m_dir;
    std::string m_strTarget;
};

TEST_F(SaveFileTest, TheTargetChangesOnlyOnCommit)
{
    CSaveFile file;
    ASSERT_TRUE(file.Open(m_strTarget));
    EXPECT_FALSE(file.WritesInPlace());
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);
    file.Commit();
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
    file.Close(); // after Commit, nothing left to do
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    {
        CSaveFile file;
        ASSERT_TRUE(file.Open(m_strTarget));
        platform::FailFileWrite(1);
        EXPECT_THROW(file.Write(kNew.data(), static_cast<UINT>(kNew.size())), CFileException);
    } // closed without Commit
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
}

TEST_F(SaveFileTest, ANewFileIsCreatedAndAMissingFolderFails)
{
    CSaveFile file;
    ASSERT_TRUE(file.Open(m_dir.File("new.bmp")));
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    EXPECT_EQ(ReadFileBytes(m_dir.File("new.bmp")), kNew);

    SKIP_UNDER_WEBASSEMBLY(kNoUmaskUnderNode);
    const mode_t nUmask = ::umask(0);
    ::umask(nUmask);
    EXPECT_EQ(ModeOf(m_dir.File("new.bmp")), 0666 & ~nUmask); // as any new file

    CFileException error;
    EXPECT_FALSE(
        file.Open(m_dir.File("no/such/folder.bmp"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(SaveFileTest, AnExistingFileKeepsItsPermissions)
{
    ::chmod(m_strTarget.c_str(), 0640);
    CSaveFile file;
    ASSERT_TRUE(file.Open(m_strTarget));
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    EXPECT_EQ(ModeOf(m_strTarget), 0640u);
}

TEST_F(SaveFileTest, ASymbolicLinkIsFollowedAndStays)
{
    fs::create_directory(m_dir.Path() / "sub");
    const std::string strReal = m_dir.File("sub/real.bmp");
    WriteFileBytes(strReal, kOld);
    const std::string strLink = m_dir.File("link.bmp");
    fs::create_symlink("sub/real.bmp", strLink); // relative to the link's folder

    CSaveFile file;
    ASSERT_TRUE(file.Open(strLink));
    EXPECT_EQ(file.GetTargetPath(), strReal);
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(strLink));
    EXPECT_EQ(ReadFileBytes(strReal), kNew);

    // A link to nothing yet: the file it names is created.
    const std::string strDangling = m_dir.File("dangling.bmp");
    fs::create_symlink("sub/later.bmp", strDangling);
    ASSERT_TRUE(file.Open(strDangling));
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(strDangling));
    EXPECT_EQ(ReadFileBytes(m_dir.File("sub/later.bmp")), kNew);
}

TEST_F(SaveFileTest, ADeviceIsWrittenInPlace)
{
    CSaveFile file;
    if (!file.Open("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_TRUE(file.WritesInPlace());
    EXPECT_THROW(file.Write(kNew.data(), static_cast<UINT>(kNew.size())), CFileException);
    file.Close();
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SaveFileTest, APipeIsWrittenInPlace)
{
    const std::string strPipe = m_dir.File("pipe");
    MAKE_FIFO_OR_SKIP(strPipe);
    Bytes received;
    std::thread reader([&] { received = ReadFileBytes(strPipe); });
    {
        // A pipe is written only once its reader is there.
        CSaveFile file;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!file.Open(strPipe) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.WritesInPlace());
        file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
        file.Commit();
    }
    reader.join();
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(fs::is_fifo(strPipe));
}

TEST_F(SaveFileTest, APipeWithoutAReaderIsRefusedAtOnce)
{
    const std::string strPipe = m_dir.File("pipe");
    MAKE_FIFO_OR_SKIP(strPipe);
    CSaveFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(strPipe, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_FALSE(file.NoTemporaryFile());
    EXPECT_EQ(error.m_lOsError, ENXIO);
    EXPECT_TRUE(fs::is_fifo(strPipe));
}

TEST_F(SaveFileTest, ADeviceWithoutItsHardwareIsNotTakenForAPipe)
{
    // Major 240 is left to local use: nothing drives it here.
    const std::string strNode = m_dir.File("absent");
    if (::mknod(strNode.c_str(), S_IFCHR | 0600, makedev(240, 0)) != 0)
        GTEST_SKIP() << "no device node can be made here";
    CSaveFile file;
    CFileException error;
    if (file.Open(strNode, CFile::modeCreate | CFile::modeWrite, &error))
        GTEST_SKIP() << "a driver answers on major 240 here";
    if (error.m_lOsError != ENODEV && error.m_lOsError != ENXIO)
        GTEST_SKIP() << "the node opened otherwise: " << error.m_lOsError;
    EXPECT_EQ(error.m_lOsError, ENODEV);
    EXPECT_TRUE(fs::is_character_file(strNode));
}

TEST_F(SaveFileTest, ALongNameIsStillSavedThroughATemporaryFile)
{
    // The temporary file's name does not grow with the target's: at the
    // longest name a folder allows there is still room for it.
    const std::string strLong = m_dir.File(std::string(251, 'n') + ".bmp");
    WriteFileBytes(strLong, kOld);
    CSaveFile file;
    ASSERT_TRUE(file.Open(strLong));
    EXPECT_FALSE(file.WritesInPlace());
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    EXPECT_EQ(ReadFileBytes(strLong), kOld);
    file.Commit();
    EXPECT_EQ(ReadFileBytes(strLong), kNew);
}

TEST_F(SaveFileTest, AFolderWithoutWriteAccessRefusesTheSave)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser (see SaveTargetTest)";
    ::chmod(m_dir.Path().c_str(), 0555);
    CSaveFile file;
    EXPECT_FALSE(file.Open(m_strTarget));
    EXPECT_TRUE(file.NoTemporaryFile());
    ::chmod(m_dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kOld);
}

TEST_F(SaveFileTest, ALoopOfLinksCannotBeOpenedAndStays)
{
    const std::string strA = m_dir.File("a"), strB = m_dir.File("b"), strC = m_dir.File("c");
    fs::create_symlink("b", strA);
    fs::create_symlink("c", strB);
    fs::create_symlink("a", strC);
    CSaveFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(strA, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_FALSE(file.NoTemporaryFile());
    EXPECT_EQ(error.m_lOsError, ELOOP);
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    for (const std::string& strLink : {strA, strB, strC})
        EXPECT_TRUE(fs::is_symlink(strLink)) << strLink;
}

TEST_F(SaveFileTest, ANewFileWrittenInPlaceGoesUnlessCommitted)
{
    // A path at the length limit: the target fits, a temporary name beside
    // it does not; a file that is not there yet is then made in place.
    std::string strFolder = m_dir.Path().string();
    while (strFolder.size() < PATH_MAX - 12)
    {
        strFolder += '/';
        strFolder.append(std::min<std::size_t>(200, PATH_MAX - 12 - strFolder.size()), 'd');
        ASSERT_TRUE(fs::create_directory(strFolder) || fs::is_directory(strFolder));
    }
    const std::string strTarget = strFolder + "/t.bmp";
    for (const bool bCommit : {false, true})
    {
        CSaveFile file;
        ASSERT_TRUE(file.Open(strTarget));
        EXPECT_TRUE(file.WritesInPlace());
        file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
        if (bCommit)
            file.Commit();
        file.Close();
        EXPECT_EQ(fs::exists(strTarget), bCommit);
    }
    EXPECT_EQ(ReadFileBytes(strTarget), kNew);

    // Now that it exists, the same path is refused: it would be emptied first.
    WriteFileBytes(strTarget, kOld);
    CSaveFile file;
    EXPECT_FALSE(file.Open(strTarget));
    EXPECT_TRUE(file.NoTemporaryFile());
    EXPECT_EQ(ReadFileBytes(strTarget), kOld);
}

// A save's temporary file is stale when no save holds its lock, whatever
// process its name gives: one that a save still holds (here the lock this
// test takes) stays, as do files of other names.
TEST_F(SaveFileTest, StaleTemporaryFilesAreRemovedAndHeldOnesStay)
{
    SKIP_UNDER_WEBASSEMBLY(kNoLocksUnderNode);
    const std::string strStale = ".vorn-" + std::to_string(::getppid()) + "-1.tmp";
    const std::string strHeld = ".vorn-" + std::to_string(::getppid()) + "-2.tmp";
    const std::vector<std::string> others = {".vorn-x-1.tmp", ".vorn--1.tmp", ".vorn-1-.tmp",
                                             ".vorn-12345-1.tmp.bak", "vorn-12345-1.tmp"};
    for (const std::string& strName : others)
        WriteFileBytes(m_dir.File(strName), kOld);
    WriteFileBytes(m_dir.File(strStale), kOld);
    WriteFileBytes(m_dir.File(strHeld), kOld);
    const int fdHeld = ::open(m_dir.File(strHeld).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fdHeld, 0);
    ASSERT_EQ(::flock(fdHeld, LOCK_EX), 0);

    CSaveFile file;
    ASSERT_TRUE(file.Open(m_strTarget));
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    ::close(fdHeld);

    std::vector<std::string> expected = others;
    expected.push_back(strHeld);
    expected.push_back("image.bmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(m_dir.Path()), expected);
}

// A save run in another PID namespace (a container) sees no process of ours:
// it still leaves our save's temporary file alone, and both saves land.
TEST_F(SaveFileTest, ASaveInAnotherPidNamespaceKeepsARunningSavesTemporaryFile)
{
    SKIP_UNDER_WEBASSEMBLY(kNoProcessesUnderNode);
    CSaveFile file;
    ASSERT_TRUE(file.Open(m_strTarget));
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));

    // The child makes a PID namespace; its own child, the first process in
    // it, saves into the same folder.
    const std::string strOther = m_dir.File("other.bmp");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        if (::unshare(CLONE_NEWPID) != 0)
            ::_exit(77);
        const pid_t inner = ::fork();
        if (inner == 0)
        {
            CFileException error;
            ::_exit(platform::SaveBytes(strOther, kOld, error) == platform::SaveOutcome::Saved &&
                            ::getpid() == 1
                        ? 0
                        : 1);
        }
        int nInner = 0;
        ::_exit(inner > 0 && ::waitpid(inner, &nInner, 0) == inner && WIFEXITED(nInner)
                    ? WEXITSTATUS(nInner)
                    : 2);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus));
    if (WEXITSTATUS(nStatus) == 77)
    {
        file.Close();
        GTEST_SKIP() << "no PID namespace can be made here (unshare needs CAP_SYS_ADMIN)";
    }
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_EQ(ReadFileBytes(strOther), kOld);

    EXPECT_NO_THROW(file.Commit());
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);
    EXPECT_EQ(Listing(m_dir.Path()), (std::vector<std::string>{"image.bmp", "other.bmp"}));
}

TEST_F(SaveFileTest, BytesAndStreamsAreSavedWholeOrNotAtAll)
{
    CFileException error;
    EXPECT_EQ(platform::SaveBytes(m_strTarget, kNew, error), platform::SaveOutcome::Saved);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);

    const auto writeHalfThenFail = [](CFile& file)
    {
        file.Write(kOld.data(), 2);
        throw CFileException(CFileException::diskFull, ENOSPC, "");
    };
    EXPECT_EQ(platform::SaveWith(m_strTarget, writeHalfThenFail, error),
              platform::SaveOutcome::NotWritten);
    EXPECT_EQ(error.m_lOsError, ENOSPC);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);

    EXPECT_EQ(platform::SaveBytes(m_dir.File("no/such/folder"), kNew, error),
              platform::SaveOutcome::NotOpened);
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"image.bmp"});
}
} // namespace
