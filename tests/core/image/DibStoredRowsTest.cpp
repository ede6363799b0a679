// SPDX-License-Identifier: MIT
// Files whose rows are stored otherwise than the image holds them (run-length
// compressed, top row first) load into the uncompressed bottom-up layout;
// header sizes below 40 with the 40-byte layout load as before; files whose
// logical size is far beyond their pixels are refused before allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/image/DibSnapshot.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "platform/core/Heap.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
class DibStoredRowsTest : public ::testing::Test
{
protected:
    std::string Write(const Bytes& bytes, const std::string& strName = "in.bmp")
    {
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, bytes);
        return strPath;
    }

    static Bytes Pixels(const CDib& dib)
    {
        return {dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes};
    }

    CTempDir m_dir;
    CRecordingMessageBox m_box;
};

TEST_F(DibStoredRowsTest, RunLengthFilesLoadAsTheUncompressedLayoutAndSaveSo)
{
    const struct
    {
        std::uint16_t nBitCount;
        Bytes stream;
        Bytes pixels; // 5 x 2, rows of 8 (8 bits) or 4 (4 bits) bytes, bottom row first
    } cases[] = {
        {8,
         {2, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 3, 0, 1, 9, 0, 1},
         {7, 7, 1, 2, 3, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}},
        {4, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}, {0x12, 0x12, 0x10, 0, 0x34, 0x50, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBitCount);
        CDib dib;
        ASSERT_TRUE(dib.Load(Write(MakeRleBmp(5, 2, c.nBitCount, c.stream))));
        EXPECT_TRUE(IsConsistent(dib));
        EXPECT_EQ(Pixels(dib), c.pixels);
        EXPECT_EQ(dib.m_nColors, 16u);
        EXPECT_EQ(dib.m_lpPalette[3].rgbBlue, 3); // the builder's entry k starts with k
        EXPECT_EQ(+dib.m_lpInfoHeader->biCompression, 0u);
        EXPECT_EQ(+dib.m_lpInfoHeader->biSizeImage, dib.m_nImageBytes);
        EXPECT_EQ(+dib.m_lpFileHeader->bfSize, dib.m_dwFileSize);
        EXPECT_EQ(dib.m_dwFileSize, 54 + 64 + dib.m_nImageBytes);

        // Saved, it is an ordinary BMP file that loads back byte for byte.
        const std::string strSaved = m_dir.File("saved.bmp");
        ASSERT_TRUE(dib.Save(strSaved));
        EXPECT_EQ(ReadFileBytes(strSaved), BufferOf(dib));
        CDib again;
        ASSERT_TRUE(again.Load(strSaved));
        EXPECT_EQ(BufferOf(again), BufferOf(dib));
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibStoredRowsTest, FaultyRunLengthDataIsRefusedAndThePreviousImageKept)
{
    const Bytes streams[] = {
        {9, 1, 0, 1},       // a run past the padded row's end
        {0, 2, 0, 2, 0, 1}, // a move past the top
        {5, 1, 0, 0},       // ends before the last row
        {0, 4, 1, 2},       // ends inside an absolute run
    };
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 3, 8, nullptr, 9));
    const DibSnapshot before = Snapshot(dib);
    const long nBlocks = platform::LiveHeapBlocks();
    for (const Bytes& stream : streams)
    {
        m_box.Clear();
        EXPECT_FALSE(dib.Load(Write(MakeRleBmp(5, 2, 8, stream))));
        EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{"Invalid bitmap file"});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_FALSE(dib.m_strLoadProblem.empty());
        EXPECT_EQ(Snapshot(dib), before);
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks);
    }
}

// The same picture stored top row first: rows reversed, height negative.
Bytes TopDownOf(const BmpShape& shape)
{
    Bytes bytes = MakeBmp(shape);
    const std::size_t nRow = RowBytesOf(shape);
    const std::size_t nBits = Get32(bytes, bmp::bfOffBits);
    Bytes flipped = bytes;
    for (std::size_t y = 0; y < static_cast<std::size_t>(shape.nHeight); ++y)
        std::memcpy(&flipped[nBits + y * nRow],
                    &bytes[nBits + (static_cast<std::size_t>(shape.nHeight) - 1 - y) * nRow], nRow);
    Put32(flipped, bmp::biHeight, static_cast<std::uint32_t>(-shape.nHeight));
    return flipped;
}

TEST_F(DibStoredRowsTest, TopDownAndBottomUpFilesGiveTheSameImage)
{
    for (const BmpShape& shape :
         {BmpShape{7, 4, 1}, BmpShape{5, 3, 8}, BmpShape{3, 5, 24}, BmpShape{6, 1, 4, 0, 124}})
    {
        SCOPED_TRACE(shape.nBitCount);
        CDib bottomUp, topDown;
        ASSERT_TRUE(bottomUp.Load(Write(MakeBmp(shape), "up.bmp")));
        ASSERT_TRUE(topDown.Load(Write(TopDownOf(shape), "down.bmp")));
        EXPECT_TRUE(IsConsistent(topDown));
        EXPECT_EQ(topDown.m_nHeight, shape.nHeight);
        EXPECT_EQ(BufferOf(topDown), BufferOf(bottomUp)); // headers and pixels alike
    }
}

TEST_F(DibStoredRowsTest, HeaderSizesBelow40WithThe40ByteLayoutLoadAsTheyAre)
{
    for (const DWORD dwSize : {0u, 12u, 16u, 39u})
    {
        SCOPED_TRACE(dwSize);
        Bytes bytes = MakeBmp(BmpShape{});
        Put32(bytes, bmp::biSize, dwSize);
        CDib dib;
        ASSERT_TRUE(dib.Load(Write(bytes)));
        EXPECT_EQ(reinterpret_cast<BYTE*>(dib.m_lpPalette), dib.m_lpBuf + 54);
        EXPECT_EQ(dib.m_nWidth, 5);
        EXPECT_EQ(BufferOf(dib), bytes);
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

// A sparse file: the bytes given, then a hole up to nLength.
bool WriteSparse(const std::string& strPath, const Bytes& bytes, std::uintmax_t nLength)
{
    WriteFileBytes(strPath, bytes);
    // (not truncate(): off_t is 32 bits on Windows)
    std::error_code ec;
    std::filesystem::resize_file(CTempDir::PathFromUtf8(strPath), nLength, ec);
    return !ec;
}

TEST_F(DibStoredRowsTest, FilesClaimingGigabytesAreRefusedBeforeAnyAllocation)
{
    // A 1 x 1 image in 4 KiB, then a hole up to 4 GiB - 1: trailing bytes
    // far beyond what a file of that pixel array keeps.
    BmpShape tiny{1, 1, 8};
    tiny.nTrailing = 4096 - 1082;
    const std::string strTiny = m_dir.File("tiny.bmp");
    // 2^31 pixels at 1 bit: 256 MiB of pixels that are all hole.
    Bytes huge = MakeBmp(BmpShape{1, 1, 1});
    Put32(huge, bmp::biWidth, 65536);
    Put32(huge, bmp::biHeight, 32768);
    const std::string strHuge = m_dir.File("huge.bmp");
    if (!WriteSparse(strTiny, MakeBmp(tiny), 0xFFFFFFFFLL) ||
        !WriteSparse(strHuge, huge, 62 + (1LL << 28)))
        GTEST_SKIP() << "no sparse files here";

    for (const std::string& strPath : {strTiny, strHuge})
    {
        SCOPED_TRACE(strPath);
        m_box.Clear();
        CDib dib;
        const long nAllocations = platform::AllocationCount();
        EXPECT_FALSE(dib.Load(strPath));
        EXPECT_EQ(platform::AllocationCount(), nAllocations);
        EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{"Invalid bitmap file"});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
    }
}

TEST_F(DibStoredRowsTest, TrailingBytesAreKeptUpToTheirBound)
{
    // A 16 x 1 8-bit image: 16 pixel bytes, so up to 16 bytes + 64 MiB kept.
    const Bytes bytes = MakeBmp(BmpShape{16, 1, 8});
    const std::uintmax_t nLimit = bytes.size() + 16 + (64 << 20);
    const std::string strPath = m_dir.File("trailing.bmp");
    if (!WriteSparse(strPath, bytes, nLimit))
        GTEST_SKIP() << "no sparse files here";
    CDib dib;
    ASSERT_TRUE(dib.Load(strPath));
    EXPECT_EQ(dib.m_dwFileSize, static_cast<DWORD>(nLimit));

    ASSERT_TRUE(WriteSparse(strPath, bytes, nLimit + 1));
    EXPECT_FALSE(dib.Load(strPath));
    EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{"Invalid bitmap file"});
}
} // namespace
