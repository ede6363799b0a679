// SPDX-License-Identifier: MIT
// JPEG files load as the BMP image of the same picture: grey as 8 bits with
// the grey palette, colour as 24 bits, baseline or progressive. CMYK, broken,
// cut and oversized files are refused and keep the previous image; markers
// are passed over unread and scans are bounded, so that a file costs what its
// pixels do. No image is saved as JPEG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/image/DibSnapshot.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "image/DibPixels.h"
#include "image/JpegCodec.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "tests/support/JpegFile.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes QuadrantJpeg(const JpegShape& shape)
{
    return MakeJpeg(shape, [&](int x, int y, int c)
                    { return QuadrantSample(x, y, c, shape.nComponents); });
}

// The largest difference between a pixel of the image and the quadrant
// colour the file was made from.
int LargestError(const CDib& dib, int nComponents)
{
    int nWorst = 0;
    for (LONG y = 0; y < dib.m_nHeight; ++y)
        for (LONG x = 0; x < dib.m_nWidth; ++x)
        {
            const PixelColour colour = PixelColourAt(dib, x, y);
            const int got[3] = {colour.r, colour.g, colour.b};
            for (int c = 0; c < 3; ++c)
                nWorst = std::max(
                    nWorst,
                    std::abs(got[c] - QuadrantSample(x, y, nComponents == 1 ? 0 : c, nComponents)));
        }
    return nWorst;
}

// True when every byte after the pixels of each row is zero.
bool RowFillIsZero(const CDib& dib)
{
    const std::size_t nUsed = static_cast<std::size_t>(dib.m_nWidth) * dib.m_nBitCount / 8;
    for (LONG y = 0; y < dib.m_nHeight; ++y)
        for (std::size_t i = nUsed; i < static_cast<std::size_t>(dib.m_nRowBytes); ++i)
            if (dib.m_lpBits[static_cast<std::size_t>(y) * dib.m_nRowBytes + i] != 0)
                return false;
    return true;
}

// The bytes of a file with its frame header's height and width replaced.
Bytes WithSize(Bytes bytes, std::uint16_t nWidth, std::uint16_t nHeight)
{
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2))
        {
            // FF Cn, length (2), precision (1), height (2), width (2)
            bytes[i + 5] = static_cast<unsigned char>(nHeight >> 8);
            bytes[i + 6] = static_cast<unsigned char>(nHeight);
            bytes[i + 7] = static_cast<unsigned char>(nWidth >> 8);
            bytes[i + 8] = static_cast<unsigned char>(nWidth);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

class DibJpegTest : public ::testing::Test
{
protected:
    std::string Write(const Bytes& bytes, const std::string& strName = "in.jpg")
    {
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, bytes);
        return strPath;
    }

    CTempDir m_dir;
    CRecordingMessageBox m_box;
};

TEST_F(DibJpegTest, GreyOpensAs8BitsAndColourAs24BaselineOrProgressive)
{
    const struct
    {
        const char* pszWhat;
        JpegShape shape;
    } cases[] = {
        {"grey", {.nComponents = 1}},
        {"colour", {.nComponents = 3}},
        {"grey, progressive", {.nComponents = 1, .bProgressive = true}},
        {"colour, progressive", {.nComponents = 3, .bProgressive = true}},
        {"grey, 90 scans", {.nComponents = 1, .nScans = 90}},
        {"colour, 16 x 16", {.nWidth = 16, .nHeight = 16, .nComponents = 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const bool bGrey = c.shape.nComponents == 1;
        CDib dib;
        ASSERT_TRUE(dib.Load(Write(QuadrantJpeg(c.shape)))) << dib.m_strLoadProblem;
        EXPECT_TRUE(IsConsistent(dib));
        EXPECT_EQ(dib.m_nWidth, c.shape.nWidth);
        EXPECT_EQ(dib.m_nHeight, c.shape.nHeight);
        EXPECT_EQ(dib.m_nBitCount, bGrey ? 8 : 24);
        EXPECT_EQ(dib.m_nColors, bGrey ? 256u : 0u);
        if (bGrey)
        {
            EXPECT_EQ(dib.m_lpPalette[77].rgbRed, 77);
            EXPECT_EQ(dib.m_lpPalette[77].rgbBlue, 77);
        }
        // Top left red, bottom left blue: rows and channels in their places.
        EXPECT_LE(LargestError(dib, c.shape.nComponents), 4);
        EXPECT_TRUE(RowFillIsZero(dib));
        EXPECT_FALSE(dib.m_bAlphaDropped);
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibJpegTest, FilesNotReadAreRefusedAndThePreviousImageKept)
{
    const Bytes good = QuadrantJpeg({});
    const struct
    {
        const char* pszWhat;
        Bytes bytes;
        const char* pszBox;
        const char* pszProblem; // a part of the reason
    } cases[] = {
        {"CMYK", QuadrantJpeg({.nComponents = 4}), kDibBadFormat, "CMYK"},
        {"cut in the scan", Bytes(good.begin(), good.end() - 200), kDibInvalidBitmap,
         "file ends early"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20), kDibInvalidBitmap,
         "file ends early"},
        {"a marker that is none",
         {0xFF, 0xD8, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00},
         kDibInvalidBitmap,
         ""},
        {"20000 x 20000 pixels", WithSize(good, 20000, 20000), kDibInvalidBitmap,
         "would decompress to more than 1 GiB"},
        {"65000 x 65000 pixels", WithSize(good, 65000, 65000), kDibInvalidBitmap, "is too large"},
        {"width 0", WithSize(good, 0, 10), kDibInvalidBitmap, ""},
        {"more scans than the reader takes", QuadrantJpeg({.nComponents = 1, .nScans = 300}),
         kDibInvalidBitmap, "more than 100 scans"},
    };
    CDib dib;
    ASSERT_TRUE(dib.Create(3, 3, 8, nullptr, 9));
    const DibSnapshot before = Snapshot(dib);
    const long nBlocks = platform::LiveHeapBlocks();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_box.Clear();
        EXPECT_FALSE(dib.Load(Write(c.bytes)));
        EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{c.pszBox});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_FALSE(dib.m_strLoadProblem.empty());
        EXPECT_NE(dib.m_strLoadProblem.find(c.pszProblem), std::string::npos)
            << dib.m_strLoadProblem;
        EXPECT_EQ(Snapshot(dib), before);
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks);
    }
}

// Counted, not timed: what the reader read of the file and how many scans it
// began.
TEST_F(DibJpegTest, MarkersAreSkippedUnreadAndScansAreBounded)
{
    // 200 comments and application markers of 65,000 bytes: 13 MB that the
    // reader seeks past.
    const Bytes marked = QuadrantJpeg({.nMarkers = 200, .nMarkerBytes = 65000});
    ASSERT_GT(marked.size(), 13'000'000u);
    {
        CFile file;
        ASSERT_TRUE(file.Open(Write(marked), CFile::modeRead));
        CJpegReader reader(file);
        CJpegInfo info;
        std::string strWhy;
        ASSERT_EQ(reader.ReadInfo(info, strWhy), DecodeResult::Read) << strWhy;
        std::vector<BYTE> pixels(std::size_t{info.nWidth} * info.nHeight * 3);
        ASSERT_EQ(reader.ReadRows([&](std::uint32_t y)
                                  { return pixels.data() + std::size_t{y} * info.nWidth * 3; },
                                  std::size_t{info.nWidth} * 3, strWhy),
                  DecodeResult::Read)
            << strWhy;
        EXPECT_LT(reader.BytesRead(), 1'000'000u);
    }
    CDib dib;
    ASSERT_TRUE(dib.Load(Write(marked)));
    EXPECT_LE(LargestError(dib, 3), 4);

    // The most scans a script can have: the reader stops at the first one
    // beyond its bound.
    CFile file;
    ASSERT_TRUE(file.Open(Write(QuadrantJpeg({.nComponents = 1, .nScans = 704})), CFile::modeRead));
    CJpegReader reader(file);
    CJpegInfo info;
    std::string strWhy;
    ASSERT_EQ(reader.ReadInfo(info, strWhy), DecodeResult::Read) << strWhy;
    std::vector<BYTE> pixels(std::size_t{info.nWidth} * info.nHeight);
    EXPECT_EQ(reader.ReadRows([&](std::uint32_t y)
                              { return pixels.data() + std::size_t{y} * info.nWidth; },
                              info.nWidth, strWhy),
              DecodeResult::Malformed);
    EXPECT_EQ(strWhy, "more than 100 scans");
    EXPECT_EQ(reader.ScansBegun(), kJpegMaxScans + 1);
}

TEST_F(DibJpegTest, NoImageIsSavedAsJpeg)
{
    CDib dib;
    ASSERT_TRUE(dib.Create(5, 3, 8, nullptr, 7));
    const std::string strOld = Write({1, 2, 3}, "old.jpg");
    for (const std::string strName : {"out.jpg", "OUT.JPEG", "x.Jpg", "old.jpg"})
    {
        SCOPED_TRACE(strName);
        m_box.Clear();
        const std::string strPath = m_dir.File(strName);
        const bool bExisted = std::filesystem::exists(strPath);
        EXPECT_FALSE(dib.Save(strPath));
        EXPECT_EQ(m_box.Texts(), std::vector<std::string>{kDibJpegNotSaved});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_EQ(std::filesystem::exists(strPath), bExisted);
    }
    EXPECT_EQ(ReadFileBytes(strOld), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}
} // namespace
