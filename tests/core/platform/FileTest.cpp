// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#if !defined(_WIN32)
#include "core/support/HangGuard.h"
#include "core/support/NodeLimits.h"
#endif
#include "core/support/TempDir.h"
#include "platform/core/File.h"

using Bytes = std::vector<unsigned char>;

namespace
{
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_strPath = m_dir.File("ten.bin");
        WriteFileBytes(m_strPath, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    void TearDown() override { platform::ResetFileFaults(); }

    CTempDir m_dir;
    std::string m_strPath;
};

TEST_F(FileTest, OpenFailsWithoutThrowingAndGivesTheCause)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(m_dir.File("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, m_dir.File("missing.bin"));
    // A folder is not a file, although the system would open it for reading.
    EXPECT_FALSE(file.Open(m_dir.Path().string(), CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
}

#if !defined(_WIN32) // FIFOs and /dev (the twin on Windows is in FileWin32Test.cpp)
TEST_F(FileTest, WhatWouldMakeTheOpenOrTheReadsWaitIsNotOpened)
{
    const CHangGuard guard(20);
    CFile file;
    CFileException error;
    // The reason of an ordinary failure is the system's.
    EXPECT_FALSE(file.Open(m_dir.File("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(platform::FileErrorText(platform::LastOpenFailure()), std::strerror(ENOENT));

    const std::string strPipe = m_dir.File("pipe.bmp");
    for (const char* pszPath : {"/dev/zero", "/dev/null", strPipe.c_str()})
    {
        if (pszPath == strPipe)
        {
            MAKE_FIFO_OR_SKIP(strPipe);
        }
        SCOPED_TRACE(pszPath);
        EXPECT_FALSE(file.Open(pszPath, CFile::modeRead, &error));
        EXPECT_EQ(error.m_lOsError, kNotARegularFile);
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_EQ(platform::LastOpenFailure().m_strFileName, pszPath);
        EXPECT_EQ(platform::FileErrorText(error), "not a regular file");
    }
    // For writing, a pipe needs a reader already there.
    EXPECT_FALSE(file.Open(strPipe, CFile::modeWrite, &error));
    EXPECT_EQ(error.m_lOsError, ENXIO);
    EXPECT_FALSE(file.IsOpen());
}
#endif

TEST_F(FileTest, ReadsToTheEndSeeksBackAndKnowsItsLength)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_strPath, CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 10u);
    unsigned char buf[16] = {};
    EXPECT_EQ(file.Read(buf, 4), 4u);
    EXPECT_EQ(file.Read(buf + 4, 12), 6u); // fewer at the end of the file
    EXPECT_EQ(buf[9], 9);
    EXPECT_EQ(file.Read(buf, 4), 0u);
    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    EXPECT_EQ(file.Read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 0);
}

TEST_F(FileTest, CreateEmptiesAnExistingFileAndWriteWritesAll)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_strPath, CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 0u);
    const unsigned char data[] = {9, 8, 7};
    file.Write(data, 3);
    file.Write(nullptr, 0); // a count of 0 writes nothing
    file.Close();
    file.Close(); // closing a closed file does nothing
    EXPECT_EQ(ReadFileBytes(m_strPath), (Bytes{9, 8, 7}));
}

TEST_F(FileTest, InjectedFaultsHitTheChosenCall)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_strPath, CFile::modeRead));
    unsigned char buf[10] = {};

    platform::FailFileRead(2);
    EXPECT_EQ(file.Read(buf, 2), 2u);
    try
    {
        file.Read(buf, 2);
        FAIL() << "the second read should throw";
    }
    catch (const CFileException& e)
    {
        EXPECT_EQ(e.m_cause, CFileException::hardIO);
        EXPECT_EQ(e.m_strFileName, m_strPath);
    }
    EXPECT_EQ(file.Read(buf, 2), 2u); // one fault only

    platform::ShortenFileRead(1);
    file.Seek(0, CFile::begin);
    EXPECT_EQ(file.Read(buf, 10), 5u);

    CFile out;
    ASSERT_TRUE(out.Open(m_dir.File("out.bin"), CFile::modeCreate | CFile::modeWrite));
    platform::FailFileWrite(1);
    const unsigned char data[] = {1, 2, 3, 4};
    EXPECT_THROW(out.Write(data, 4), CFileException);
    out.Close();
    EXPECT_EQ(ReadFileBytes(m_dir.File("out.bin")), (Bytes{1, 2})); // half, then the error
}

TEST_F(FileTest, AFileSystemErrorThrows)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_strPath, CFile::modeWrite));
    unsigned char buf[4];
    EXPECT_THROW(file.Read(buf, 4), CFileException); // not open for reading

    CFile full;
    if (!full.Open("/dev/full", CFile::modeWrite))
        GTEST_SKIP() << "no /dev/full";
    try
    {
        full.Write(buf, 4);
        FAIL() << "writing to a full device should throw";
    }
    catch (const CFileException& e)
    {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
}
} // namespace
