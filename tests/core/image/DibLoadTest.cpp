// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/image/DibSnapshot.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
const std::string kHeaderReadFailed = "读取文件失败！";
const std::string kReadError = "Read error";
const std::string kInvalidBitmap = "Invalid bitmap file";
const std::string kBadFormat = "非法的BMP图像格式！";
const std::string kNoBufMemory = "分配图像显示所需内存m_lpBuf失败！";
const std::string kNoStreamMemory = "分配图像解压所需内存code_stream失败！";

class DibLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }
    void TearDown() override
    {
        platform::FailAllocation(0);
        platform::ResetFileFaults();
    }

    std::string WriteBmp(const Bytes& bytes, const std::string& strName = "in.bmp")
    {
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, bytes);
        return strPath;
    }

    // An image holding a loaded file, to see that failures keep it.
    void LoadPrevious(CDib& dib)
    {
        BmpShape shape;
        shape.nWidth = 9;
        shape.nGap = 3;
        ASSERT_TRUE(dib.Load(WriteBmp(MakeBmp(shape), "previous.bmp")));
        m_box.Clear();
    }

    void ExpectOneMessage(const std::string& strText, UINT nIcon)
    {
        ASSERT_EQ(m_box.Boxes().size(), 1u) << ::testing::PrintToString(m_box.Texts());
        EXPECT_EQ(m_box.FirstLines()[0], strText);
        EXPECT_EQ(m_box.Boxes()[0].Icon(), nIcon);
    }

    CTempDir m_dir;
    CRecordingMessageBox m_box;
};

TEST_F(DibLoadTest, AGreyImageOf256By256)
{
    BmpShape shape;
    shape.nWidth = 256;
    shape.nHeight = 256;
    CDib dib;
    ASSERT_TRUE(dib.Load(WriteBmp(MakeBmp(shape))));
    EXPECT_EQ(dib.m_nWidth, 256);
    EXPECT_EQ(dib.m_nHeight, 256);
    EXPECT_EQ(dib.m_nBitCount, 8);
    EXPECT_EQ(dib.m_nColors, 256u);
    EXPECT_EQ(dib.m_nRowBytes, 256);
    EXPECT_EQ(dib.m_nImageBytes, 65536u);
    EXPECT_EQ(dib.m_lpBits, dib.m_lpBuf + 1078);
    EXPECT_EQ(reinterpret_cast<BYTE*>(dib.m_lpPalette), dib.m_lpBuf + 54);
    EXPECT_EQ(dib.m_dwFileSize, 66614u);
    EXPECT_EQ(dib.m_nLastError, 0);
    EXPECT_TRUE(IsConsistent(dib));
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibLoadTest, GeometryOfEachBitCount)
{
    const struct
    {
        BmpShape shape;
        LONG nRowBytes;
        DWORD nColors;
    } cases[] = {
        {{256, 2, 2, 0}, 64, 4},  {{4, 2, 8, 16}, 4, 16}, {{33, 2, 1, 0}, 8, 2},
        {{9, 2, 4, 0}, 8, 16},    {{5, 2, 24, 0}, 16, 0}, {{5, 2, 24, 3}, 16, 3},
        {{3, 1, 8, 300}, 4, 300}, // more entries than 8 bits can index
    };
    for (const auto& c : cases)
    {
        CDib dib;
        ASSERT_TRUE(dib.Load(WriteBmp(MakeBmp(c.shape)))) << c.shape.nBitCount;
        EXPECT_EQ(dib.m_nRowBytes, c.nRowBytes) << c.shape.nBitCount;
        EXPECT_EQ(dib.m_nColors, c.nColors) << c.shape.nBitCount;
        EXPECT_EQ(dib.m_nBitCount, c.shape.nBitCount);
        EXPECT_TRUE(IsConsistent(dib));
    }
}

TEST_F(DibLoadTest, LongerInformationHeadersAreReadWithThePaletteAfterThem)
{
    for (const DWORD dwHeaderSize : {52u, 56u, 64u, 108u, 124u})
    {
        BmpShape shape;
        shape.nHeaderSize = dwHeaderSize;
        shape.nClrUsed = 20;
        const Bytes bytes = MakeBmp(shape);
        CDib dib;
        ASSERT_TRUE(dib.Load(WriteBmp(bytes))) << dwHeaderSize;
        EXPECT_EQ(reinterpret_cast<BYTE*>(dib.m_lpPalette), dib.m_lpBuf + 14 + dwHeaderSize);
        EXPECT_EQ(dib.m_lpPalette[19].rgbBlue, 19); // the builder's entry k starts with k
        EXPECT_EQ(BufferOf(dib), bytes);

        // A copy carries a 40-byte header and makes a file that loads again.
        CDib copy;
        copy.CopyFrom(dib);
        EXPECT_EQ(+copy.m_lpInfoHeader->biSize, 40u);
        ASSERT_TRUE(copy.Save(m_dir.File("copy.bmp")));
        CDib again;
        ASSERT_TRUE(again.Load(m_dir.File("copy.bmp")));
        EXPECT_EQ(std::memcmp(again.m_lpPalette, dib.m_lpPalette, 4 * 20), 0);
        EXPECT_EQ(std::memcmp(again.m_lpBits, dib.m_lpBits, dib.m_nImageBytes), 0);
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibLoadTest, ACopyOfAFileWithGapsAndTrailingBytesIsCompact)
{
    BmpShape shape;
    shape.nWidth = 6;
    shape.nBitCount = 4;
    shape.nGap = 10;
    shape.nTrailing = 7;
    CDib source;
    ASSERT_TRUE(source.Load(WriteBmp(MakeBmp(shape))));
    CDib copy;
    copy.CopyFrom(source);
    EXPECT_EQ(+copy.m_lpFileHeader->bfOffBits, 54u + 64u);
    EXPECT_EQ(copy.m_dwFileSize, 54u + 64u + source.m_nImageBytes);
    EXPECT_EQ(+copy.m_lpFileHeader->bfSize, copy.m_dwFileSize);
    EXPECT_EQ(std::memcmp(copy.m_lpInfoHeader, source.m_lpInfoHeader, 40), 0);
    EXPECT_EQ(std::memcmp(copy.m_lpPalette, source.m_lpPalette, 64), 0);
    EXPECT_EQ(std::memcmp(copy.m_lpBits, source.m_lpBits, source.m_nImageBytes), 0);
    EXPECT_TRUE(IsConsistent(copy));
}

// Each refused file: built well-formed, then one thing changed.
struct Refusal
{
    const char* pszWhat;
    std::function<void(Bytes&)> spoil;
    const std::string& strMessage;
    UINT nIcon;
};

const Refusal kRefusals[] = {
    {"not BM", [](Bytes& b) { b[1] = 'A'; }, kInvalidBitmap, MB_ICONEXCLAMATION},
    {"empty file", [](Bytes& b) { b.clear(); }, kInvalidBitmap, MB_ICONEXCLAMATION},
    {"shorter than the headers", [](Bytes& b) { b.resize(50); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"16 bits", [](Bytes& b) { Put16(b, bmp::biBitCount, 16); }, kBadFormat, MB_ICONERROR},
    {"32 bits", [](Bytes& b) { Put16(b, bmp::biBitCount, 32); }, kBadFormat, MB_ICONERROR},
    {"0 bits", [](Bytes& b) { Put16(b, bmp::biBitCount, 0); }, kBadFormat, MB_ICONERROR},
    {"OS/2 1.x header: 12 bytes, 16-bit fields",
     [](Bytes& b)
     {
         Put32(b, bmp::biSize, 12);
         Put16(b, bmp::biHeight, 1);     // planes
         Put16(b, bmp::biHeight + 2, 8); // bit count
     },
     kBadFormat, MB_ICONERROR},
    {"header of 66 bytes", [](Bytes& b) { Put32(b, bmp::biSize, 66); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"header past the end", [](Bytes& b) { Put32(b, bmp::biSize, 0xFFFFFFF0); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"RLE4 at 8 bits", [](Bytes& b) { Put32(b, bmp::biCompression, 2); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"JPEG compressed", [](Bytes& b) { Put32(b, bmp::biCompression, 4); }, kBadFormat,
     MB_ICONERROR},
    {"bit fields", [](Bytes& b) { Put32(b, bmp::biCompression, 3); }, kBadFormat, MB_ICONERROR},
    {"run-length rows top row first",
     [](Bytes& b)
     {
         Put32(b, bmp::biCompression, 1);
         Put32(b, bmp::biHeight, static_cast<DWORD>(-3));
     },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"run-length data decoding to more than 1 GiB",
     [](Bytes& b)
     {
         Put32(b, bmp::biCompression, 1);
         Put32(b, bmp::biWidth, 32768);
         Put32(b, bmp::biHeight, 32769);
     },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    // 64 MiB of pixels from the few bytes of a 5 x 3 file's data.
    {"run-length data far fewer than their pixels",
     [](Bytes& b)
     {
         Put32(b, bmp::biCompression, 1);
         Put32(b, bmp::biWidth, 8192);
         Put32(b, bmp::biHeight, 8192);
     },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"run-length size beyond the end",
     [](Bytes& b)
     {
         Put32(b, bmp::biCompression, 1);
         Put32(b, bmp::biSizeImage, 25);
     },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"width 0", [](Bytes& b) { Put32(b, bmp::biWidth, 0); }, kInvalidBitmap, MB_ICONEXCLAMATION},
    {"negative width", [](Bytes& b) { Put32(b, bmp::biWidth, static_cast<DWORD>(-5)); },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"height 0", [](Bytes& b) { Put32(b, bmp::biHeight, 0); }, kInvalidBitmap, MB_ICONEXCLAMATION},
    {"row beyond 31 bits", [](Bytes& b) { Put32(b, bmp::biWidth, 0x7FFFFFFF); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"pixel array of 2^32 bytes",
     [](Bytes& b)
     {
         Put32(b, bmp::biWidth, 65536);
         Put32(b, bmp::biHeight, 65536);
     },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"pixel array beyond the end", [](Bytes& b) { Put32(b, bmp::biHeight, 4); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"last pixel byte missing", [](Bytes& b) { b.pop_back(); }, kInvalidBitmap, MB_ICONEXCLAMATION},
    {"palette beyond the end", [](Bytes& b) { Put32(b, bmp::biClrUsed, 0x12345678); },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"palette of 2^32 bytes", [](Bytes& b) { Put32(b, bmp::biClrUsed, 0x40000000); },
     kInvalidBitmap, MB_ICONEXCLAMATION},
    {"pixels over the headers", [](Bytes& b) { Put32(b, bmp::bfOffBits, 0); }, kInvalidBitmap,
     MB_ICONEXCLAMATION},
    {"pixels far beyond the end", [](Bytes& b) { Put32(b, bmp::bfOffBits, 0xFFFFFFFF); },
     kInvalidBitmap, MB_ICONEXCLAMATION},
};

TEST_F(DibLoadTest, RefusedFilesShowOneMessageAndKeepThePreviousImage)
{
    for (const Refusal& refusal : kRefusals)
    {
        SCOPED_TRACE(refusal.pszWhat);
        CDib dib;
        LoadPrevious(dib);
        const DibSnapshot before = Snapshot(dib);
        const long nAllocations = platform::AllocationCount();

        Bytes bytes = MakeBmp(BmpShape{});
        refusal.spoil(bytes);
        EXPECT_FALSE(dib.Load(WriteBmp(bytes)));
        ExpectOneMessage(refusal.strMessage, refusal.nIcon);
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_EQ(Snapshot(dib), before);
        EXPECT_EQ(platform::AllocationCount(), nAllocations); // refused before allocating
        m_box.Clear();
    }
}

TEST_F(DibLoadTest, AFileBeyond4GiBIsRefusedBeforeAnythingIsAllocated)
{
    const std::string strPath = WriteBmp(MakeBmp(BmpShape{}));
    std::error_code ec;
    std::filesystem::resize_file(CTempDir::PathFromUtf8(strPath), (1ULL << 32) + 100, ec);
    if (ec)
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    CDib dib;
    const long nAllocations = platform::AllocationCount();
    EXPECT_FALSE(dib.Load(strPath));
    ExpectOneMessage(kInvalidBitmap, MB_ICONEXCLAMATION);
    EXPECT_EQ(platform::AllocationCount(), nAllocations);
}

TEST_F(DibLoadTest, APathThatCannotBeOpenedIsPassedOverSilently)
{
    CDib dib;
    LoadPrevious(dib);
    const DibSnapshot before = Snapshot(dib);
    for (const std::string& strPath : {m_dir.File("missing.bmp"), m_dir.Path().string()})
    {
        EXPECT_FALSE(dib.Load(strPath));
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_OPEN);
        EXPECT_EQ(Snapshot(dib), before);
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibLoadTest, AReadErrorInTheHeadersClosesTheFile)
{
    CDib dib;
    LoadPrevious(dib);
    const DibSnapshot before = Snapshot(dib);
    for (const long nthRead : {1L, 2L}) // the file header, the information header
    {
        CFile file;
        ASSERT_TRUE(file.Open(WriteBmp(MakeBmp(BmpShape{})), CFile::modeRead));
        platform::FailFileRead(nthRead);
        EXPECT_FALSE(dib.Load(file));
        EXPECT_FALSE(file.IsOpen());
        ExpectOneMessage(kHeaderReadFailed, MB_ICONERROR);
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_READ);
        EXPECT_EQ(Snapshot(dib), before);
        m_box.Clear();
    }
}

TEST_F(DibLoadTest, AReadErrorInTheWholeFileEndsTheLoadWithTheFileNamed)
{
    CDib dib;
    LoadPrevious(dib);
    const DibSnapshot before = Snapshot(dib);
    const long nBlocks = platform::LiveHeapBlocks();
    const std::string strPath = WriteBmp(MakeBmp(BmpShape{}));
    platform::FailFileRead(3);       // after the two header reads
    EXPECT_FALSE(dib.Load(strPath)); // and nothing is thrown
    ExpectOneMessage("读取文件“" + strPath + "”时发生错误！", MB_ICONERROR);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_READ);
    EXPECT_EQ(Snapshot(dib), before);
    EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks);
}

TEST_F(DibLoadTest, AShortWholeFileReadIsAReadError)
{
    CDib dib;
    LoadPrevious(dib);
    const DibSnapshot before = Snapshot(dib);
    platform::ShortenFileRead(3);
    EXPECT_FALSE(dib.Load(WriteBmp(MakeBmp(BmpShape{}))));
    ExpectOneMessage(kReadError, MB_ICONEXCLAMATION);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_READ);
    EXPECT_EQ(Snapshot(dib), before);
}

// A file that another program rewrites between the first look at its
// headers and the whole-file read.
class CChangingFile : public CFile
{
public:
    CChangingFile(Bytes first, Bytes then) : m_first(std::move(first)), m_then(std::move(then)) {}

    ULONGLONG GetLength() const override { return m_first.size(); }
    UINT Read(void* lpBuf, UINT nCount) override
    {
        const Bytes& bytes = ++m_nReads <= 2 ? m_first : m_then;
        const std::size_t nCopy = std::min<std::size_t>(nCount, bytes.size() - m_nPos);
        std::memcpy(lpBuf, bytes.data() + m_nPos, nCopy);
        m_nPos += nCopy;
        return static_cast<UINT>(nCopy);
    }
    ULONGLONG Seek(LONGLONG lOff, UINT) override
    {
        m_nPos = static_cast<std::size_t>(lOff);
        return m_nPos;
    }

private:
    Bytes m_first, m_then;
    std::size_t m_nPos = 0;
    int m_nReads = 0;
};

TEST_F(DibLoadTest, AFileThatChangesWhileItIsReadIsRefused)
{
    const Bytes first = MakeBmp(BmpShape{});
    Bytes wider = first; // the same length, a larger pixel array
    Put32(wider, bmp::biWidth, 8);
    Bytes notBitmap = first;
    notBitmap[0] = 'X';
    const struct
    {
        Bytes then;
        const std::string& strMessage;
        LONG nCode;
    } cases[] = {{wider, kReadError, DIB_ERR_READ}, {notBitmap, kInvalidBitmap, DIB_ERR_FORMAT}};
    for (const auto& c : cases)
    {
        CDib dib;
        LoadPrevious(dib);
        const DibSnapshot before = Snapshot(dib);
        CChangingFile file(first, c.then);
        EXPECT_FALSE(dib.Load(file));
        ExpectOneMessage(c.strMessage, MB_ICONEXCLAMATION);
        EXPECT_EQ(dib.m_nLastError, c.nCode);
        EXPECT_EQ(Snapshot(dib), before);
        m_box.Clear();
    }
}

TEST_F(DibLoadTest, NoDisplayBufferLeavesNoImage)
{
    CDib dib;
    LoadPrevious(dib);
    const long nBlocks = platform::LiveHeapBlocks();
    platform::FailAllocation(1);
    EXPECT_FALSE(dib.Load(WriteBmp(MakeBmp(BmpShape{}))));
    ExpectOneMessage(kNoBufMemory, MB_ICONERROR);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
    EXPECT_EQ(dib.m_lpBuf, nullptr);
    EXPECT_EQ(dib.m_dwFileSize, 0u);
    EXPECT_TRUE(IsConsistent(dib));
    EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks - 1); // the old buffer freed
}

TEST_F(DibLoadTest, NoDecompressionBufferKeepsThePreviousImage)
{
    CDib dib;
    LoadPrevious(dib);
    const DibSnapshot before = Snapshot(dib);
    const long nBlocks = platform::LiveHeapBlocks();
    platform::FailAllocation(2);
    EXPECT_FALSE(dib.Load(WriteBmp(MakeBmp(BmpShape{}))));
    ExpectOneMessage(kNoStreamMemory, MB_ICONEXCLAMATION);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
    EXPECT_EQ(Snapshot(dib), before);
    EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks);
}

TEST_F(DibLoadTest, WithoutAPrivateHeapNothingIsLoaded)
{
    platform::FailAllocation(1);
    CDib dib;
    EXPECT_FALSE(dib.Load(WriteBmp(MakeBmp(BmpShape{}))));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_NO_HEAP);
    EXPECT_EQ(dib.m_lpBuf, nullptr);
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibLoadTest, ASecondLoadReplacesTheImage)
{
    CDib dib;
    LoadPrevious(dib);
    BmpShape shape;
    shape.nWidth = 100;
    shape.nHeight = 40;
    shape.nBitCount = 24;
    const Bytes bytes = MakeBmp(shape);
    ASSERT_TRUE(dib.Load(WriteBmp(bytes)));
    EXPECT_EQ(BufferOf(dib), bytes);
    EXPECT_EQ(dib.m_nColors, 0u);
    EXPECT_TRUE(IsConsistent(dib));
}
} // namespace
