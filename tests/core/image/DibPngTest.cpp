// SPDX-License-Identifier: MIT
// PNG files load as the BMP image of the same picture, whatever their colour
// type, depth and interlacing; images save as PNG and load back unchanged;
// malformed PNGs are refused like any invalid bitmap file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/image/DibSnapshot.h"
#include "core/image/PngBytes.h"
#include "core/support/TempDir.h"
#include "core/workbench/WorkbenchTestSupport.h"
#include "image/Dib.h"
#include "image/PngCodec.h"
#include "platform/core/File.h"
#include "platform/core/Heap.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
// Index x of a row of 1, 2, 4 or 8 bits a pixel, the leftmost pixel in the
// high bits.
unsigned IndexAt(const BYTE* lpRow, LONG x, int nBitCount)
{
    const std::size_t nBit = static_cast<std::size_t>(x) * static_cast<std::size_t>(nBitCount);
    return (lpRow[nBit / 8] >> (8 - nBitCount - static_cast<int>(nBit % 8))) &
           ((1u << nBitCount) - 1);
}

const BYTE* RowFromTop(const CDib& dib, std::uint32_t y)
{
    return dib.m_lpBits + static_cast<std::size_t>(dib.m_nHeight - 1 - static_cast<LONG>(y)) *
                              static_cast<std::size_t>(dib.m_nRowBytes);
}

class DibPngTest : public ::testing::Test
{
protected:
    std::string Write(const std::vector<unsigned char>& bytes,
                      const std::string& strName = "in.png")
    {
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, bytes);
        return strPath;
    }

    CTempDir m_dir;
    CRecordingMessageBox m_box;
};

TEST_F(DibPngTest, EachColourTypeAndDepthLoadsAsTheBmpImageOfThePicture)
{
    const struct
    {
        int nColourType, nBitDepth;
        bool bInterlaced;
        WORD nBitCount; // of the image
    } cases[] = {
        {PNG_COLOR_TYPE_GRAY, 1, false, 1},       {PNG_COLOR_TYPE_GRAY, 2, false, 2},
        {PNG_COLOR_TYPE_GRAY, 4, false, 4},       {PNG_COLOR_TYPE_GRAY, 8, false, 8},
        {PNG_COLOR_TYPE_GRAY, 16, false, 8},      {PNG_COLOR_TYPE_GRAY, 8, true, 8},
        {PNG_COLOR_TYPE_PALETTE, 1, false, 1},    {PNG_COLOR_TYPE_PALETTE, 2, false, 2},
        {PNG_COLOR_TYPE_PALETTE, 4, true, 4},     {PNG_COLOR_TYPE_PALETTE, 8, false, 8},
        {PNG_COLOR_TYPE_RGB, 8, false, 24},       {PNG_COLOR_TYPE_RGB, 16, true, 24},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 8}, {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 8},
        {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 24}, {PNG_COLOR_TYPE_RGB_ALPHA, 16, true, 24},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "colour type " << c.nColourType << ", depth "
                                          << c.nBitDepth << (c.bInterlaced ? ", interlaced" : ""));
        PngShape shape;
        shape.nColourType = c.nColourType;
        shape.nBitDepth = c.nBitDepth;
        shape.bInterlaced = c.bInterlaced;
        shape.nPaletteEntries = c.nBitDepth == 8 ? 200 : (1 << c.nBitDepth) - 1;
        const PngBytes png = MakePng(shape);
        ASSERT_FALSE(png.empty());

        CDib dib;
        ASSERT_TRUE(dib.Load(Write(png, "picture.bmp"))); // the content decides, not the name
        EXPECT_TRUE(IsConsistent(dib));
        EXPECT_EQ(dib.m_nWidth, 13);
        EXPECT_EQ(dib.m_nHeight, 7);
        EXPECT_EQ(dib.m_nBitCount, c.nBitCount);
        EXPECT_EQ(dib.m_bAlphaDropped != FALSE, (c.nColourType & PNG_COLOR_MASK_ALPHA) != 0);
        const int nShift = c.nBitDepth == 16 ? 8 : 0; // 16-bit samples keep their high byte
        bool bSame = true;
        for (std::uint32_t y = 0; y < shape.nHeight; ++y)
            for (std::uint32_t x = 0; x < shape.nWidth; ++x)
            {
                const BYTE* lpRow = RowFromTop(dib, y);
                const auto lx = static_cast<LONG>(x);
                if (c.nBitCount == 24)
                    for (int ch = 0; ch < 3; ++ch) // blue, green, red
                        bSame &= lpRow[3 * x + static_cast<std::size_t>(ch)] ==
                                 PngSample(shape, x, y, 2 - ch) >> nShift;
                else
                    bSame &= IndexAt(lpRow, lx, c.nBitCount) == PngSample(shape, x, y, 0) >> nShift;
            }
        EXPECT_TRUE(bSame);
        if (c.nColourType == PNG_COLOR_TYPE_PALETTE)
        {
            ASSERT_EQ(dib.m_nColors, static_cast<DWORD>(shape.nPaletteEntries));
            const RGBQUAD last = dib.m_lpPalette[shape.nPaletteEntries - 1];
            const int k = shape.nPaletteEntries - 1;
            EXPECT_EQ(last.rgbRed, k);
            EXPECT_EQ(last.rgbGreen, 255 - k);
            EXPECT_EQ(last.rgbBlue, k ^ 0x5A);
        }
        else if (c.nBitCount != 24)
        {
            ASSERT_EQ(dib.m_nColors, 1u << c.nBitCount);
            EXPECT_EQ(dib.m_lpPalette[dib.m_nColors - 1].rgbRed, 255); // the grey ramp
            EXPECT_EQ(dib.m_lpPalette[1].rgbGreen, 255 / (dib.m_nColors - 1));
        }
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibPngTest, ImagesSavedAsPngLoadBackWithEveryPixel)
{
    std::vector<RGBQUAD> colours(256);
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = RGBQUAD{static_cast<BYTE>(k), 7, static_cast<BYTE>(255 - k), 0};
    const struct
    {
        int nBitCount;
        const RGBQUAD* lpPalette;
        int nColourType; // what the file holds
    } cases[] = {
        {1, nullptr, PNG_COLOR_TYPE_GRAY},           {4, nullptr, PNG_COLOR_TYPE_GRAY},
        {8, nullptr, PNG_COLOR_TYPE_GRAY},           {1, colours.data(), PNG_COLOR_TYPE_PALETTE},
        {4, colours.data(), PNG_COLOR_TYPE_PALETTE}, {8, colours.data(), PNG_COLOR_TYPE_PALETTE},
        {24, nullptr, PNG_COLOR_TYPE_RGB},
    };
    // A small picture, and one of a megapixel, which is written with zlib's
    // fastest level (its stream's header says so) and loads back the same.
    const struct
    {
        LONG nWidth, nHeight;
        int nZlibLevel; // FLEVEL of the zlib stream: 0 fastest, 2 default
    } sizes[] = {{13, 5, 2}, {1031, 1021, 0}};
    for (const auto& size : sizes)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.nBitCount);
            SCOPED_TRACE(size.nWidth);
            const LONG nWidth = size.nWidth, nHeight = size.nHeight;
            CDib dib;
            ASSERT_TRUE(dib.Create(nWidth, nHeight, c.nBitCount, c.lpPalette, -1));
            for (DWORD i = 0; i < dib.m_nImageBytes; ++i)
                dib.m_lpBits[i] = static_cast<BYTE>(i * 37 + 11);
            const std::string strPath = m_dir.File("saved.PNG"); // any case
            ASSERT_TRUE(dib.Save(strPath));
            const PngBytes file = ReadFileBytes(strPath);
            ASSERT_GT(file.size(), 26u);
            EXPECT_EQ(file[25], c.nColourType);
            const std::string strIdat = "IDAT";
            const auto idat = std::search(file.begin(), file.end(), strIdat.begin(), strIdat.end());
            ASSERT_LT(idat + 5, file.end());
            EXPECT_EQ(idat[5] >> 6, size.nZlibLevel);

            CDib again;
            ASSERT_TRUE(again.Load(strPath));
            EXPECT_EQ(again.m_nBitCount, dib.m_nBitCount);
            const std::size_t nPixelBits =
                static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(c.nBitCount);
            for (LONG y = 0; y < nHeight; ++y)
            {
                const BYTE* lpA = dib.m_lpBits + static_cast<std::size_t>(y) * dib.m_nRowBytes;
                const BYTE* lpB = again.m_lpBits + static_cast<std::size_t>(y) * again.m_nRowBytes;
                ASSERT_EQ(std::memcmp(lpA, lpB, nPixelBits / 8), 0) << y;
                if (nPixelBits % 8 != 0)
                {
                    const auto nMask = static_cast<BYTE>(0xFF00 >> (nPixelBits % 8));
                    EXPECT_EQ(lpA[nPixelBits / 8] & nMask, lpB[nPixelBits / 8] & nMask) << y;
                }
            }
            if (c.nBitCount != 24)
            {
                EXPECT_EQ(std::memcmp(again.m_lpPalette, dib.m_lpPalette, 4 * (1u << c.nBitCount)),
                          0);
            }
        }
}

TEST_F(DibPngTest, ACipherImageSavedAsPngDecryptsAfterReloading)
{
    const std::string strPlain = m_dir.File("plain.bmp");
    WriteFileBytes(strPlain, ::MakeBmp(13, 9, 8, NoiseBytes(5))); // rows with fill bytes
    CRecordingHost host;
    CCipherWorkbench wb(host);
    ASSERT_TRUE(wb.Initialize());
    wb.OpenImage(strPlain);
    const std::vector<BYTE> plain = PixelBytes(wb.m_dibPlain);
    wb.EncryptImage();
    wb.SaveImage(m_dir.File("cipher.png"));

    wb.OpenImage(m_dir.File("cipher.png"));
    wb.DecryptImage();
    const std::vector<BYTE> decrypted = PixelBytes(wb.m_dibPlain);
    ASSERT_EQ(decrypted.size(), plain.size());
    for (std::size_t y = 0; y < 9; ++y) // every pixel; the fill bytes are not kept
        EXPECT_EQ(std::memcmp(&decrypted[y * 16], &plain[y * 16], 13), 0) << y;
    EXPECT_TRUE(m_box.Boxes().empty());
}

TEST_F(DibPngTest, MalformedPngsAreRefusedAndThePreviousImageKept)
{
    const PngBytes good = MakePng(PngShape{});
    const std::size_t nIdat = 8 + 25; // the first chunk after the header
    const struct
    {
        const char* pszWhat;
        std::function<void(PngBytes&)> spoil;
        bool bBeforeAllocation;
    } cases[] = {
        {"cut inside the header", [](PngBytes& b) { b.resize(20); }, true},
        {"cut inside the pixel data", [](PngBytes& b) { b.resize(b.size() - 30); }, false},
        {"a header whose CRC is wrong", [](PngBytes& b) { b[20] ^= 1; }, true},
        {"width 0", [](PngBytes& b) { SetIhdrField(b, 16, 0); }, true},
        {"width 2^31", [](PngBytes& b) { SetIhdrField(b, 16, 0x80000000u); }, true},
        {"a side beyond the reader's limit",
         [](PngBytes& b) { SetIhdrField(b, 20, (1u << 24) + 1); }, true},
        {"2^48 pixels, whose byte count overflows 32 bits",
         [](PngBytes& b)
         {
             SetIhdrField(b, 16, 1u << 24);
             SetIhdrField(b, 20, 1u << 24);
         },
         true},
        {"more than 1 GiB decoded",
         [](PngBytes& b)
         {
             SetIhdrField(b, 16, 20000);
             SetIhdrField(b, 20, 20000);
             SetIhdrField(b, 25, PNG_COLOR_TYPE_RGB, 1);
         },
         true},
        {"a bit depth of 3", [](PngBytes& b) { SetIhdrField(b, 24, 3, 1); }, true},
        {"a palette image without a palette",
         [](PngBytes& b) { SetIhdrField(b, 25, PNG_COLOR_TYPE_PALETTE, 1); }, false},
        {"spoilt compressed data", [&](PngBytes& b) { b[nIdat + 10] ^= 0xFF; }, false},
        {"taller than its pixel data", [](PngBytes& b) { SetIhdrField(b, 20, 70); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        PngBytes bytes = good;
        c.spoil(bytes);
        CDib dib;
        ASSERT_TRUE(dib.Create(3, 3, 8, nullptr, 9));
        const DibSnapshot before = Snapshot(dib);
        const long nBlocks = platform::LiveHeapBlocks();
        const long nAllocations = platform::AllocationCount();
        m_box.Clear();
        EXPECT_FALSE(dib.Load(Write(bytes)));
        EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{"Invalid bitmap file"});
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
        EXPECT_FALSE(dib.m_strLoadProblem.empty());
        EXPECT_EQ(Snapshot(dib), before);
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks);
        if (c.bBeforeAllocation)
        {
            EXPECT_EQ(platform::AllocationCount(), nAllocations);
        }
    }
}

TEST_F(DibPngTest, AFailedPngWriteLeavesTheOldFileAsItWas)
{
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    const std::string strPath = Write(old, "old.png");
    CDib dib;
    ASSERT_TRUE(dib.Create(40, 30, 8, nullptr, 3));
    CPngPicture picture;
    picture.nWidth = 2;
    picture.nHeight = 1;
    picture.colour = PngColour::Rgb;
    const BYTE row[6] = {1, 2, 3, 4, 5, 6};
    picture.rowAt = [&](std::uint32_t) { return row; };

    platform::FailFileWrite(1);
    std::string strWhy;
    EXPECT_FALSE(WritePngFile(strPath, picture, strWhy));
    EXPECT_FALSE(strWhy.empty());
    EXPECT_EQ(ReadFileBytes(strPath), old);

    platform::FailFileWrite(1);
    EXPECT_FALSE(dib.Save(strPath));
    EXPECT_EQ(m_box.Texts(), std::vector<std::string>{"write error"});
    EXPECT_EQ(dib.m_nLastError, DIB_ERR_WRITE);
    EXPECT_EQ(ReadFileBytes(strPath), old);
    platform::ResetFileFaults();

    // A device is written in place, and stays a device when the write fails.
    if (std::filesystem::is_character_file("/dev/full"))
    {
        EXPECT_FALSE(WritePngFile("/dev/full", picture, strWhy));
        EXPECT_EQ(strWhy, "No space left on device");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

TEST_F(DibPngTest, AFileThatIsNeitherBmpNorPngNorJpegIsAnInvalidBitmapFile)
{
    CDib dib;
    EXPECT_FALSE(dib.Load(Write({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "picture.gif")));
    EXPECT_EQ(m_box.FirstLines(), std::vector<std::string>{"Invalid bitmap file"});
    EXPECT_EQ(dib.m_strLoadProblem, "not a BMP, PNG or JPEG file");
}
} // namespace
