// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <tuple>

#include "core/image/DibSnapshot.h"
#include "image/Dib.h"
#include "platform/core/Dc.h"
#include "platform/core/Heap.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RecordingDrawDib.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
const std::string kNoBufMemory = "分配图像显示所需内存m_lpBuf失败！";
const std::string kNoStreamMemory = "分配图像解压所需内存code_stream失败！";

std::vector<int> GreyLevels(const CDib& dib)
{
    std::vector<int> levels;
    for (DWORD k = 0; k < dib.m_nColors; ++k)
    {
        const RGBQUAD& entry = dib.m_lpPalette[k];
        EXPECT_TRUE(entry.rgbBlue == entry.rgbGreen && entry.rgbGreen == entry.rgbRed &&
                    entry.rgbReserved == 0)
            << "entry " << k;
        levels.push_back(entry.rgbBlue);
    }
    return levels;
}

std::vector<int> Steps(int nFirst, int nStep, int nCount)
{
    std::vector<int> levels;
    for (int k = 0; k < nCount; ++k)
        levels.push_back(std::min(nFirst + k * nStep, 255));
    return levels;
}

BITMAPINFOHEADER Header(LONG nWidth, LONG nHeight, WORD nBitCount, DWORD dwClrUsed = 0)
{
    BITMAPINFOHEADER header = InfoHeader(nWidth, nHeight, nBitCount);
    header.biClrUsed = dwClrUsed;
    return header;
}

class DibCreateTest : public ::testing::Test
{
protected:
    void TearDown() override { platform::FailAllocation(0); }
    CRecordingMessageBox m_box;
};

TEST_F(DibCreateTest, TheBlackMaskImage)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(256, 256, 8, nullptr, 0));
    EXPECT_EQ(dib.m_nRowBytes, 256);
    EXPECT_EQ(dib.m_nImageBytes, 65536u);
    EXPECT_EQ(dib.m_nColors, 256u);
    EXPECT_EQ(GreyLevels(dib), Steps(0, 1, 256));
    EXPECT_EQ(+dib.m_lpFileHeader->bfType, 0x4D42);
    EXPECT_EQ(+dib.m_lpFileHeader->bfOffBits, 1078u);
    EXPECT_EQ(+dib.m_lpFileHeader->bfSize, 66614u);
    EXPECT_EQ(+dib.m_lpFileHeader->bfReserved1, 0);
    EXPECT_EQ(+dib.m_lpFileHeader->bfReserved2, 0);
    EXPECT_EQ(dib.m_dwFileSize, 66614u);
    EXPECT_EQ(dib.m_lpBits, dib.m_lpBuf + 1078);
    EXPECT_EQ(reinterpret_cast<BYTE*>(dib.m_lpPalette), dib.m_lpBuf + 54);
    EXPECT_EQ(+dib.m_lpInfoHeader->biSize, 40u);
    EXPECT_EQ(+dib.m_lpInfoHeader->biPlanes, 1);
    EXPECT_EQ(+dib.m_lpInfoHeader->biCompression, 0u);
    EXPECT_EQ(+dib.m_lpInfoHeader->biSizeImage, 0u);
    EXPECT_EQ(std::accumulate(dib.m_lpBits, dib.m_lpBits + dib.m_nImageBytes, 0), 0);
    EXPECT_TRUE(IsConsistent(dib));
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibCreateTest, GreyRampsAndTheBitCountsMadeFromASize)
{
    const struct
    {
        int nAsked, nMade;
        std::vector<int> levels;
        DWORD dwOffBits;
    } cases[] = {
        {1, 1, {0, 255}, 62},
        {4, 4, Steps(0, 17, 16), 118},
        {8, 8, Steps(0, 1, 256), 1078},
        {24, 24, {}, 54},
        // A size never makes a 2-, 16- or 32-bit image.
        {2, 8, Steps(0, 1, 256), 1078},
        {16, 8, Steps(0, 1, 256), 1078},
        {32, 8, Steps(0, 1, 256), 1078},
    };
    for (const auto& c : cases)
    {
        CDib dib;
        ASSERT_TRUE(dib.Create(7, 3, c.nAsked, nullptr, -1)) << c.nAsked;
        EXPECT_EQ(dib.m_nBitCount, c.nMade) << c.nAsked;
        EXPECT_EQ(GreyLevels(dib), c.levels) << c.nAsked;
        EXPECT_EQ(+dib.m_lpFileHeader->bfOffBits, c.dwOffBits) << c.nAsked;
        EXPECT_EQ(dib.m_dwFileSize, c.dwOffBits + dib.m_nImageBytes) << c.nAsked;
        EXPECT_TRUE(IsConsistent(dib)) << c.nAsked;
    }
}

TEST_F(DibCreateTest, GreyRampsForAnyPaletteLength)
{
    const struct
    {
        DWORD dwClrUsed;
        std::vector<int> levels;
    } cases[] = {
        {4, {0, 85, 170, 255}}, // a 2-bit image from a header
        {3, {0, 128, 255}},
        {1, {0}},                     // no step to take: one black entry
        {300, std::vector<int>(300)}, // the step 256 / 299 is 0
    };
    for (const auto& c : cases)
    {
        CDib dib;
        const BITMAPINFOHEADER header = Header(5, 2, c.dwClrUsed == 4 ? 2 : 8, c.dwClrUsed);
        ASSERT_TRUE(dib.Create(&header, nullptr, -1));
        EXPECT_EQ(GreyLevels(dib), c.levels) << c.dwClrUsed << " entries";
    }
}

TEST_F(DibCreateTest, FillSetsEveryPixelByteWithPaddingAndOnlyFrom0To255)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 2, 8, nullptr, 255)); // rows of 3 pixels and 1 fill byte
    const auto bytes = BufferOf(dib);
    ASSERT_EQ(bytes.size(), 1078u + 8u); // palette, then 8 pixel bytes
    EXPECT_EQ(std::count(bytes.begin() + 1078, bytes.end(), 255), 8);
    dib.Fill(0x1A5); // the low 8 bits
    EXPECT_EQ(std::count(dib.m_lpBits, dib.m_lpBits + 8, 0xA5), 8);

    for (const int nFill : {256, -1})
    {
        CDib fresh;
        ASSERT_TRUE(fresh.Create(3, 2, 8, nullptr, nFill));
        EXPECT_EQ(std::count(fresh.m_lpBits, fresh.m_lpBits + 8, 0), 8) << nFill;
    }
    CDib empty;
    empty.Fill(7); // holds no image: nothing to fill
    EXPECT_EQ(empty.m_lpBuf, nullptr);
}

TEST_F(DibCreateTest, MadeAnewWithoutFillTheOldBytesStay)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(8, 8, 8, nullptr, 0x3C));
    ASSERT_TRUE(dib.Create(8, 4, 8, nullptr, -1)); // smaller: the first 32 bytes stay
    EXPECT_EQ(std::count(dib.m_lpBits, dib.m_lpBits + 32, 0x3C), 32);
    ASSERT_TRUE(dib.Create(8, 6, 8, nullptr, -1)); // larger again: the added part is zero
    EXPECT_EQ(std::count(dib.m_lpBits, dib.m_lpBits + 32, 0x3C), 32);
    EXPECT_EQ(std::count(dib.m_lpBits + 32, dib.m_lpBits + 48, 0), 16);
}

TEST_F(DibCreateTest, AHeaderIsCopiedAsAFortyByteHeaderWithTheGivenPalette)
{
    BITMAPINFOHEADER header = Header(4, 2, 2, 3);
    header.biSize = 124; // made from a longer header kind
    header.biSizeImage = 12345;
    header.biXPelsPerMeter = 2835;
    header.biYPelsPerMeter = -1;
    header.biClrImportant = 2;
    const RGBQUAD palette[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    CDib dib;
    ASSERT_TRUE(dib.Create(&header, palette, 0x55));

    BITMAPINFOHEADER expected = header;
    expected.biSize = 40;
    EXPECT_EQ(std::memcmp(dib.m_lpInfoHeader, &expected, 40), 0);
    EXPECT_EQ(std::memcmp(dib.m_lpPalette, palette, sizeof palette), 0);
    EXPECT_EQ(dib.m_nRowBytes, 4);
    EXPECT_EQ(+dib.m_lpFileHeader->bfOffBits, 54u + 12u);
}

TEST_F(DibCreateTest, SizesThatMakeNoImageAreRefusedAndChangeNothing)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 9));
    const DibSnapshot before = Snapshot(dib);

    EXPECT_FALSE(dib.Create(nullptr, nullptr, 0));
    EXPECT_EQ(dib.m_nLastError, 0); // a null header changes nothing at all

    const BITMAPINFOHEADER refused[] = {
        Header(4, 4, 16),
        Header(4, 4, 3),
        Header(0, 4, 8),
        Header(4, 0, 8),
        Header(-4, 4, 8),
        Header(4, -4, 8),
        Header(65536, 65536, 8),     // pixel array beyond 32 bits
        Header(4, 4, 8, 0x40000000), // palette beyond 32 bits
    };
    for (const auto& header : refused)
    {
        dib.m_nLastError = 0;
        EXPECT_FALSE(dib.Create(&header, nullptr, 0));
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_EQ(Snapshot(dib), before);
    }
    EXPECT_FALSE(dib.Create(0, 10, 8, nullptr, 0));
    EXPECT_EQ(Snapshot(dib), before);
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibCreateTest, RemadeFromItsOwnHeaderAndPalette)
{
    CDib dib;
    const RGBQUAD palette[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    ASSERT_TRUE(dib.Create(40, 30, 1, palette, 0xF0));
    // The header and palette lie in the buffer that is reallocated.
    ASSERT_TRUE(dib.Create(dib.m_lpInfoHeader, dib.m_lpPalette, -1));
    EXPECT_EQ(std::memcmp(dib.m_lpPalette, palette, sizeof palette), 0);
    EXPECT_EQ(dib.m_nWidth, 40);
    dib.CopyFrom(dib); // a copy of itself changes nothing
    EXPECT_TRUE(IsConsistent(dib));
}

TEST_F(DibCreateTest, CopyFromAnEmptySourceChangesNothing)
{
    CDib dib, empty;
    ASSERT_TRUE(dib.Create(6, 5, 4, nullptr, 0x12));
    const DibSnapshot before = Snapshot(dib);
    dib.CopyFrom(empty);
    EXPECT_EQ(Snapshot(dib), before);
    EXPECT_EQ(dib.m_nLastError, 0);

    CDib target;
    target.CopyFrom(empty);
    EXPECT_EQ(target.m_lpBuf, nullptr);
}

TEST_F(DibCreateTest, ACopyHasTheSourcesHeaderPalettePixelsAndGeometry)
{
    BITMAPINFOHEADER header = Header(13, 5, 2); // 2 bits: 4 entries, rows of 4 bytes
    header.biXPelsPerMeter = 77;
    const RGBQUAD palette[4] = {{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}, {4, 4, 4, 0}};
    CDib source;
    ASSERT_TRUE(source.Create(&header, palette, -1));
    std::iota(source.m_lpBits, source.m_lpBits + source.m_nImageBytes, BYTE{1});

    CDib copy;
    ASSERT_TRUE(copy.Create(300, 200, 24, nullptr, 0xFF)); // something else before
    copy.CopyFrom(source);
    EXPECT_EQ(BufferOf(copy), BufferOf(source));
    EXPECT_EQ(copy.m_nBitCount, 2);
    EXPECT_EQ(copy.m_nColors, 4u);
    EXPECT_EQ(copy.m_nRowBytes, 4);
    EXPECT_EQ(std::memcmp(copy.code_stream, source.code_stream, source.m_nImageBytes), 0);
    EXPECT_TRUE(IsConsistent(copy));
}

TEST_F(DibCreateTest, NoDisplayBufferLeavesNoImage)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 1));
    const long nBlocks = platform::LiveHeapBlocks();
    platform::FailAllocation(1); // the reallocation of m_lpBuf
    EXPECT_FALSE(dib.Create(10, 20, 8, nullptr, 0));

    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].strText, kNoBufMemory);
    EXPECT_EQ(m_box.Boxes()[0].Icon(), MB_ICONERROR);
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
    EXPECT_EQ(dib.m_lpBuf, nullptr);
    EXPECT_EQ(dib.m_dwFileSize, 0u);
    EXPECT_EQ(dib.m_nBitCount, 0);
    EXPECT_TRUE(IsConsistent(dib));
    // The sizes of the failed request stay.
    EXPECT_EQ(dib.m_nWidth, 10);
    EXPECT_EQ(dib.m_nHeight, 20);
    EXPECT_EQ(dib.m_nImageBytes, 240u);
    EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks - 1); // the old buffer was freed

    CRecordingDrawDib drawer;
    EXPECT_FALSE(dib.Draw(static_cast<CDC*>(nullptr), 0, 0, 256, 256));
    CDib copy;
    copy.CopyFrom(dib);
    EXPECT_EQ(copy.m_lpBuf, nullptr);
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 0)); // and it can be made again
}

TEST_F(DibCreateTest, NoDecompressionBufferEmptiesTheImage)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 1));
    platform::FailAllocation(2); // m_lpBuf succeeds, code_stream fails
    EXPECT_FALSE(dib.Create(10, 20, 8, nullptr, 0));

    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].strText, kNoStreamMemory);
    EXPECT_EQ(m_box.Boxes()[0].Icon(), MB_ICONEXCLAMATION); // a plain box
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_MEMORY);
    EXPECT_EQ(dib.m_lpBuf, nullptr);
    EXPECT_TRUE(IsConsistent(dib));
}

TEST_F(DibCreateTest, WithoutAPrivateHeapNothingIsMade)
{
    const long nHeaps = platform::LiveHeaps();
    {
        platform::FailAllocation(1); // HeapCreate
        CDib dib;
        EXPECT_EQ(dib.m_hHeap, nullptr);
        EXPECT_FALSE(dib.Create(4, 4, 8, nullptr, 0));
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_NO_HEAP);
        EXPECT_EQ(dib.m_lpBuf, nullptr);
        EXPECT_TRUE(m_box.Boxes().empty());
    }
    EXPECT_EQ(platform::LiveHeaps(), nHeaps);
}

TEST_F(DibCreateTest, AFailureCodeStaysThroughLaterSuccess)
{
    CDib dib;
    EXPECT_FALSE(dib.Draw(static_cast<CDC*>(nullptr), 0, 0, 1, 1));
    ASSERT_TRUE(dib.Create(4, 4, 8, nullptr, 0));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_NO_IMAGE);
}

TEST_F(DibCreateTest, DrawHandsOverExactlyWhatMayBeRead)
{
    CRecordingDrawDib drawer;
    CDib dib;
    EXPECT_FALSE(dib.Draw(static_cast<CDC*>(nullptr), 0, 0, 256, 256));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_NO_IMAGE);
    EXPECT_EQ(drawer.m_nOpen, 0);

    ASSERT_TRUE(dib.Create(5, 3, 4, nullptr, 0x11));
    int nTag = 0;
    CDC dc(&nTag);
    ASSERT_TRUE(dib.Draw(&dc, 10, 20, 256, 256));
    ASSERT_EQ(drawer.m_draws.size(), 1u);
    const RecordedDraw& draw = drawer.m_draws[0];
    EXPECT_EQ(draw.hdc, &nTag);
    EXPECT_EQ(std::tie(draw.x, draw.y, draw.dx, draw.dy), std::make_tuple(10, 20, 256, 256));
    EXPECT_EQ(draw.source.lpbi, dib.m_lpInfoHeader);
    EXPECT_EQ(draw.source.lpPalette, dib.m_lpPalette);
    EXPECT_EQ(draw.source.nColors, 16u);
    EXPECT_EQ(draw.source.lpBits, dib.m_lpBits);
    EXPECT_EQ(draw.source.nBitsBytes, dib.m_nImageBytes);
    EXPECT_EQ(drawer.m_nClose, 1);

    ASSERT_TRUE(dib.Draw(HDC{nullptr}, 0, 0, 1, 1)); // the handle form, no context
    EXPECT_EQ(drawer.m_draws.back().hdc, nullptr);

    drawer.m_bDrawSucceeds = false;
    EXPECT_FALSE(dib.Draw(&dc, 0, 0, 256, 256));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_DRAW);
    EXPECT_EQ(drawer.m_nClose, drawer.m_nOpen); // closed whatever the result

    drawer.m_bOpenSucceeds = false;
    EXPECT_FALSE(dib.Draw(&dc, 0, 0, 256, 256));
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_DRAW_CONTEXT);
}
} // namespace

// The image class is known by its name at run time and can be made from its
// class information alone: an empty image, as the default constructor makes.
TEST(DibRuntimeClass, NamedCDibAndMadeEmptyByItsClass)
{
    const CDib dib;
    EXPECT_STREQ(dib.GetRuntimeClass()->m_lpszClassName, "CDib");
    EXPECT_EQ(dib.GetRuntimeClass(), &CDib::classCDib);
    const std::unique_ptr<CObject> pMade = CDib::classCDib.CreateObject();
    const auto* pDib = dynamic_cast<const CDib*>(pMade.get());
    ASSERT_NE(pDib, nullptr);
    EXPECT_EQ(pDib->m_lpBuf, nullptr);
    EXPECT_EQ(pDib->GetRuntimeClass(), &CDib::classCDib);
}
