// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/image/DibSnapshot.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "platform/core/File.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
namespace fs = std::filesystem;
const std::string kWriteError = "write error";

class DibSaveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }
    void TearDown() override { platform::ResetFileFaults(); }

    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CTempDir m_dir;
    CRecordingMessageBox m_box;
};

TEST_F(DibSaveTest, LoadedAndSavedUnchangedTheFileIsIdentical)
{
    // Header values that disagree with the layout, reserved words, a gap and
    // trailing bytes all survive, and so do longer headers.
    for (const DWORD dwHeaderSize : {40u, 124u})
    {
        BmpShape shape;
        shape.nWidth = 7;
        shape.nBitCount = 4;
        shape.nClrUsed = 5;
        shape.nHeaderSize = dwHeaderSize;
        shape.nGap = 9;
        shape.nTrailing = 13;
        Bytes bytes = MakeBmp(shape);
        Put32(bytes, bmp::bfSize, 0xDEADBEEF);
        Put16(bytes, bmp::bfReserved1, 0x1234);
        Put16(bytes, bmp::bfReserved2, 0xFFFF);
        Put16(bytes, bmp::biPlanes, 7);
        Put32(bytes, bmp::biSizeImage, 3);
        const std::string strPath = m_dir.File("odd.bmp");
        WriteFileBytes(strPath, bytes);

        CDib dib;
        ASSERT_TRUE(dib.Load(strPath));
        ASSERT_TRUE(dib.Save(m_dir.File("saved.bmp")));
        EXPECT_EQ(ReadFileBytes(m_dir.File("saved.bmp")), bytes) << dwHeaderSize;
        // Pixel bytes changed in between are saved as they are.
        dib.m_lpBits[0] ^= 0xFF;
        ASSERT_TRUE(dib.Save(strPath)); // over the file it came from
        bytes[Get32(bytes, bmp::bfOffBits)] ^= 0xFF;
        EXPECT_EQ(ReadFileBytes(strPath), bytes);
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibSaveTest, AMadeImageSavesAsAValidFile)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(256, 256, 8, nullptr, 0));
    ASSERT_TRUE(dib.Save(m_dir.File("mask.bmp")));
    const Bytes bytes = ReadFileBytes(m_dir.File("mask.bmp"));
    ASSERT_EQ(bytes.size(), 66614u);
    EXPECT_EQ(bytes, BufferOf(dib));
    CDib again;
    ASSERT_TRUE(again.Load(m_dir.File("mask.bmp")));
    EXPECT_EQ(Snapshot(again).buffer, Snapshot(dib).buffer);
}

TEST_F(DibSaveTest, AnEmptyImageSavesAnEmptyFile)
{
    CDib dib;
    ASSERT_TRUE(dib.Save(m_dir.File("empty.bmp")));
    EXPECT_TRUE(fs::exists(m_dir.File("empty.bmp")));
    EXPECT_EQ(fs::file_size(m_dir.File("empty.bmp")), 0u);
}

TEST_F(DibSaveTest, APathThatCannotBeOpenedIsPassedOverSilently)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 0));
    EXPECT_FALSE(dib.Save(m_dir.File("missing/out.bmp")));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
    dib.m_nLastError = 0;
    EXPECT_FALSE(dib.Save(m_dir.Path().string())); // a folder is no file either
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
    for (const std::string& strPath : {std::string(), m_dir.Path().string() + "/"})
    {
        dib.m_nLastError = 0;
        EXPECT_FALSE(dib.Save(strPath)) << "'" << strPath << "'";
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 0);
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibSaveTest, AWriteErrorLeavesTheOldFileUntouched)
{
    const std::string strPath = m_dir.File("keep.bmp");
    const Bytes old = MakeBmp(BmpShape{});
    WriteFileBytes(strPath, old);
#if !defined(_WIN32) // mode bits (Windows has a read-only attribute only)
    ::chmod(strPath.c_str(), 0604);
#endif

    CDib dib;
    ASSERT_TRUE(dib.Create(64, 64, 8, nullptr, 0x77));
    platform::FailFileWrite(1); // half the bytes, then the error
    EXPECT_FALSE(dib.Save(strPath));
    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].strText, kWriteError);
    EXPECT_EQ(m_box.Boxes()[0].Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_WRITE);
    EXPECT_EQ(ReadFileBytes(strPath), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"keep.bmp"}); // no temporary file left

    m_box.Clear();
    ASSERT_TRUE(dib.Save(strPath)); // the next save goes through
    EXPECT_EQ(ReadFileBytes(strPath), BufferOf(dib));
#if !defined(_WIN32)
    struct stat st
    {
    };
    ::stat(strPath.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
#endif
}

TEST_F(DibSaveTest, AFullDeviceIsAWriteError)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 0));
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(dib.Save("/dev/full"));
    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].strText, kWriteError);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_WRITE);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(DibSaveTest, TheOpenFileFormWritesTheWholeBuffer)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(5, 5, 1, nullptr, 0x0F));
    CFile file;
    ASSERT_TRUE(file.Open(m_dir.File("open.bmp"), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(dib.Save(file));
    platform::FailFileWrite(1);
    EXPECT_FALSE(dib.Save(file));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_WRITE);
    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].strText, kWriteError);
}
} // namespace
