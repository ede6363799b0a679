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
#include <string>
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
#include "tests/support/NaturalPicture.h"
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

// A picture with detail in every block: a gradient, a disc, text and noise.
Bytes NaturalJpeg(JpegShape shape)
{
    return MakeJpeg(shape,
                    [&](int x, int y, int c) {
                        return static_cast<BYTE>(
                            NaturalLevel(x, y, shape.nWidth, shape.nHeight, c) ^ (c * 40));
                    });
}

// Reads the file through the reader alone: the result of its header, then
// of its rows (Read when not begun), the reason, the highest row asked for
// plus one, and the scans begun.
struct JpegRun
{
    DecodeResult info = DecodeResult::Read;
    DecodeResult rows = DecodeResult::Read;
    std::string strWhy;
    std::uint32_t nRowsAsked = 0;
    int nScans = 0;
};

JpegRun ReadJpeg(const std::string& strPath)
{
    JpegRun run;
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
    {
        ADD_FAILURE() << "cannot open " << strPath;
        return run;
    }
    CJpegReader reader(file);
    CJpegInfo info;
    run.info = reader.ReadInfo(info, run.strWhy);
    if (run.info == DecodeResult::Read)
    {
        const std::size_t nRowBytes = std::size_t{info.nWidth} * (info.bGrey ? 1 : 3);
        std::vector<BYTE> row(nRowBytes);
        run.rows = reader.ReadRows(
            [&](std::uint32_t y)
            {
                run.nRowsAsked = std::max(run.nRowsAsked, y + 1);
                return row.data();
            },
            nRowBytes, run.strWhy);
    }
    run.nScans = reader.ScansBegun();
    return run;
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
        {"20000 x 20000 pixels", JpegWithSize(good, 20000, 20000), kDibInvalidBitmap, kJpegDamaged},
        {"65000 x 65000 pixels", JpegWithSize(good, 65000, 65000), kDibInvalidBitmap, kJpegDamaged},
        {"a scan cut to a quarter",
         JpegWithCutScan(NaturalJpeg({.nWidth = 64, .nHeight = 64}), 1, 4), kDibInvalidBitmap,
         "the picture's data are damaged (Corrupt JPEG data: premature end"},
        {"width 0", JpegWithSize(good, 0, 10), kDibInvalidBitmap, ""},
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

// libjpeg reads on past damage, completing what is missing with grey; the
// reader stops at its first warning of damage, before more rows are decoded,
// and passes over harmless ones (see kJpegWarnings).
TEST_F(DibJpegTest, DamagedDataAreRefusedAtTheFirstWarningHarmlessOnesPassed)
{
    const Bytes natural = NaturalJpeg({.nWidth = 256, .nHeight = 256, .nComponents = 1});
    const Bytes restarted =
        NaturalJpeg({.nWidth = 128, .nHeight = 128, .nQuality = 90, .nRestartRows = 1});
    Bytes newerJfif = QuadrantJpeg({});
    const std::string strJfif = "JFIF";
    const auto jfif =
        std::search(newerJfif.begin(), newerJfif.end(), strJfif.begin(), strJfif.end());
    ASSERT_NE(jfif, newerJfif.end());
    jfif[5] = 3; // the major version, after "JFIF\0"
    const struct
    {
        const char* pszWhat;
        Bytes bytes;
        const char* pszProblem;     // a part of the reason; null when the file opens
        std::uint32_t nMaxRows = 0; // the most rows decoded before the refusal
    } cases[] = {
        {"a scan cut to a quarter", JpegWithCutScan(natural, 1, 4), "premature end of data segment",
         256 / 4 + 16},
        {"400 garbled bytes between restart markers",
         JpegWithGarbledRestartInterval(restarted, 400, 7), "Corrupt JPEG data", 64},
        // (A restart marker after every 8 rows: the first two swapped.)
        {"restart markers out of order", JpegWithSwappedRestarts(restarted), "instead of RST", 24},
        // libjpeg counts a byte that its reading ahead took in before a
        // restart marker, and warns of it only when it next looks for a
        // marker itself, intervals later.
        {"a byte before a restart marker", JpegWithBytesBeforeMarker(restarted, 1, 1),
         "extraneous bytes before marker 0xd", 128},
        {"padding before the end of a progressive file",
         JpegWithBytesBeforeMarker(QuadrantJpeg({.bProgressive = true}), -1, 3), nullptr},
        {"a JFIF version yet to come", newerJfif, nullptr},
        {"restart markers in order", restarted, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const JpegRun run = ReadJpeg(Write(c.bytes));
        EXPECT_EQ(run.info, DecodeResult::Read) << run.strWhy;
        if (c.pszProblem == nullptr)
        {
            EXPECT_EQ(run.rows, DecodeResult::Read) << run.strWhy;
            continue;
        }
        EXPECT_EQ(run.rows, DecodeResult::Malformed);
        EXPECT_EQ(run.strWhy.rfind(std::string(kJpegDamaged) + " (", 0), 0u) << run.strWhy;
        EXPECT_NE(run.strWhy.find(c.pszProblem), std::string::npos) << run.strWhy;
        EXPECT_LE(run.nRowsAsked, c.nMaxRows);
    }
    // A warning of a libjpeg newer than the table is taken as damage.
    EXPECT_TRUE(IsJpegWarningRefused(100000));
}

// What a file may cost is known from its header: the blocks it declares
// need bits of data, and the memory to decode them follows the file's bytes.
TEST_F(DibJpegTest, APictureItsBytesCannotHoldIsRefusedBeforeARowIsDecoded)
{
    const Bytes grey = QuadrantJpeg({.nWidth = 16, .nHeight = 16, .nComponents = 1});
    const Bytes colour = QuadrantJpeg({.nWidth = 16, .nHeight = 16});
    const Bytes scans =
        QuadrantJpeg({.nWidth = 16, .nHeight = 16, .nComponents = 1, .nScans = 100});
    const struct
    {
        const char* pszWhat;
        Bytes bytes;
        std::size_t nMostBytes; // the file is this small
    } cases[] = {
        {"32768 x 32768 grey, no scan data", JpegWithoutScanData(JpegWithSize(grey, 32768, 32768)),
         400},
        {"18900 x 18900 colour, no scan data",
         JpegWithoutScanData(JpegWithSize(colour, 18900, 18900)), 700},
        {"100 empty scans of 8192 x 8192 grey", JpegWithEmptyScans(JpegWithSize(scans, 8192, 8192)),
         4000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_LE(c.bytes.size(), c.nMostBytes);
        const JpegRun run = ReadJpeg(Write(c.bytes));
        EXPECT_EQ(run.info, DecodeResult::Malformed);
        EXPECT_EQ(run.strWhy.rfind(std::string(kJpegDamaged) + " (", 0), 0u) << run.strWhy;
        EXPECT_NE(run.strWhy.find("cannot be coded in"), std::string::npos) << run.strWhy;
        CDib dib;
        EXPECT_FALSE(dib.Load(Write(c.bytes)));
        EXPECT_EQ(dib.m_strLoadProblem, run.strWhy);
    }

    // Small enough to be decoded, the empty scans end the decode at the first.
    const JpegRun empty = ReadJpeg(Write(JpegWithEmptyScans(scans)));
    EXPECT_EQ(empty.rows, DecodeResult::Malformed);
    EXPECT_NE(empty.strWhy.find("premature end of data segment"), std::string::npos)
        << empty.strWhy;
    EXPECT_EQ(empty.nScans, 1);
    EXPECT_EQ(empty.nRowsAsked, 0u);

    // The rule itself, at its edges.
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    const struct
    {
        JpegCost cost;
        const char* pszProblem; // null: decoded
    } rules[] = {
        {{.nFileBytes = 200, .nBytesLeft = 125, .nBlocks = 1000, .bProgressive = true}, nullptr},
        {{.nFileBytes = 200, .nBytesLeft = 124, .nBlocks = 1000, .bProgressive = true},
         "1000 blocks of 8 x 8 samples cannot be coded in 124 bytes"},
        {{.nFileBytes = 300, .nBytesLeft = 250, .nBlocks = 1000}, nullptr},
        {{.nFileBytes = 300, .nBytesLeft = 249, .nBlocks = 1000}, "cannot be coded in 249 bytes"},
        {{.nFileBytes = 65536, .nBytesLeft = 65000, .nMemory = 12 * kMiB}, nullptr},
        {{.nFileBytes = 65536, .nBytesLeft = 65000, .nMemory = 12 * kMiB + 1},
         "decoding would need 12 MiB, more than a file of 65536 bytes may cost"},
    };
    for (const auto& rule : rules)
    {
        SCOPED_TRACE(rule.cost.nBlocks);
        const std::string strProblem = JpegCostProblem(rule.cost);
        if (rule.pszProblem == nullptr)
            EXPECT_EQ(strProblem, "");
        else
            EXPECT_NE(strProblem.find(rule.pszProblem), std::string::npos) << strProblem;
    }
}

// Real pictures of many scans and sizes are within the bounds.
TEST_F(DibJpegTest, RealPicturesOfManyScansStillOpen)
{
    const struct
    {
        const char* pszWhat;
        JpegShape shape;
    } cases[] = {
        {"1024 x 768 grey, 100 scans",
         {.nWidth = 1024, .nHeight = 768, .nComponents = 1, .nQuality = 90, .nScans = 100}},
        {"1024 x 768 colour, progressive",
         {.nWidth = 1024, .nHeight = 768, .nQuality = 90, .bProgressive = true}},
        {"1024 x 768 colour, 3 scans of one component",
         {.nWidth = 1024, .nHeight = 768, .bScanPerComponent = true}},
        {"2000 x 1500 colour, restart markers",
         {.nWidth = 2000, .nHeight = 1500, .nRestartRows = 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CDib dib;
        EXPECT_TRUE(dib.Load(Write(NaturalJpeg(c.shape)))) << dib.m_strLoadProblem;
        EXPECT_EQ(dib.m_nWidth, c.shape.nWidth);
    }
    // Flat pictures cost the fewest bytes for their blocks: a quarter of a
    // million pixels in a few kilobytes.
    CDib dib;
    const Bytes flat = MakeJpeg({.nWidth = 1024, .nHeight = 768, .nComponents = 1, .nScans = 100},
                                [](int, int, int) { return BYTE{128}; });
    EXPECT_TRUE(dib.Load(Write(flat))) << dib.m_strLoadProblem << " (" << flat.size() << " bytes)";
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
