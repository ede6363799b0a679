// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    Bytes received;
    std::thread reader([&] { received = ReadFileBytes(strPipe); });
    {
        CSaveFile file;
        ASSERT_TRUE(file.Open(strPipe));
        EXPECT_TRUE(file.WritesInPlace());
        file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
        file.Commit();
    }
    reader.join();
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(fs::is_fifo(strPipe));
}

TEST_F(SaveFileTest, WithoutRoomForATemporaryNameTheTargetIsWrittenInPlace)
{
    // The temporary file's name is longer than the target's; at the longest
    // name a folder allows there is none.
    const std::string strLong = m_dir.File(std::string(250, 'n') + ".bmp");
    WriteFileBytes(strLong, kOld);
    CSaveFile file;
    ASSERT_TRUE(file.Open(strLong));
    EXPECT_TRUE(file.WritesInPlace());
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    EXPECT_EQ(ReadFileBytes(strLong), kNew);
}

TEST_F(SaveFileTest, AFolderWithoutWriteAccessIsWrittenInPlace)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    ::chmod(m_dir.Path().c_str(), 0555);
    CSaveFile file;
    ASSERT_TRUE(file.Open(m_strTarget));
    EXPECT_TRUE(file.WritesInPlace());
    file.Write(kNew.data(), static_cast<UINT>(kNew.size()));
    file.Commit();
    ::chmod(m_dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(m_strTarget), kNew);
}
} // namespace
