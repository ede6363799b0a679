// SPDX-License-Identifier: MIT
// Every file of the BMP Suite (third-party good, questionable and bad files)
// loads, or is refused with one of the loader's messages.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/image/DibSnapshot.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "tests/support/RecordingDrawDib.h"
#include "tests/support/RecordingMessageBox.h"

namespace
{
namespace fs = std::filesystem;

struct SuiteFile
{
    std::string strName; // "g/pal8.bmp"
    long nHeaderSize = 0, nWidth = 0, nHeight = 0, nBitCount = 0;
    long nCompression = -1; // -1 when the header is too short to hold it
};

long Number(const std::string& strField)
{
    return strField.empty() ? -1 : std::stol(strField);
}

std::vector<SuiteFile> ReadManifest(const fs::path& dir)
{
    std::vector<SuiteFile> files;
    std::ifstream in(dir / "manifest.tsv");
    std::string strLine;
    std::getline(in, strLine); // column names
    while (std::getline(in, strLine))
    {
        std::vector<std::string> fields;
        std::stringstream line(strLine);
        for (std::string strField; std::getline(line, strField, '\t');)
            fields.push_back(strField);
        if (fields.size() < 12)
            continue;
        // file bytes magic bfSize bfOffBits header_size width height planes bit_count compression
        files.push_back({fields[0], Number(fields[5]), Number(fields[6]), Number(fields[7]),
                         Number(fields[9]), Number(fields[10])});
    }
    return files;
}

// A file of the kind the loader reads: 1 to 24 bits with a Windows
// information header, uncompressed (either row order) or run-length
// compressed at its bit count, bottom row first.
bool IsReadableKind(const SuiteFile& file)
{
    const std::set<long> headers = {40, 52, 56, 64, 108, 124};
    const std::set<long> bitCounts = {1, 2, 4, 8, 24};
    const bool bRunLength = (file.nCompression == 1 && file.nBitCount == 8) ||
                            (file.nCompression == 2 && file.nBitCount == 4);
    return headers.count(file.nHeaderSize) && bitCounts.count(file.nBitCount) && file.nWidth > 0 &&
           file.nHeight != 0 && (file.nCompression == 0 || (bRunLength && file.nHeight > 0));
}

// Stored as the image holds it, so that saving writes the file back.
bool IsStoredAsHeld(const SuiteFile& file)
{
    return file.nCompression == 0 && file.nHeight > 0;
}

class BmpSuiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The suite is part of the repository: missing files are a fault, not a skip.
        ASSERT_TRUE(fs::exists(m_dir / "manifest.tsv")) << "the BMP Suite is not at " << m_dir;
        m_files = ReadManifest(m_dir);
        ASSERT_FALSE(m_files.empty());
    }

    const fs::path m_dir = HELT_BMPSUITE_DIR;
    std::vector<SuiteFile> m_files;
    CTempDir m_temp;
    CRecordingMessageBox m_box;
    CRecordingDrawDib m_drawer;
};

TEST_F(BmpSuiteTest, EveryFileLoadsOrIsRefusedWithAMessage)
{
    const std::set<std::string> refusalTexts = {"Invalid bitmap file", "非法的BMP图像格式！"};
    int nLoaded = 0;
    for (const SuiteFile& file : m_files)
    {
        SCOPED_TRACE(file.strName);
        const std::string strPath = (m_dir / file.strName).string();
        m_box.Clear();
        CDib dib;
        if (!dib.Load(strPath))
        {
            ASSERT_EQ(m_box.Boxes().size(), 1u);
            EXPECT_TRUE(refusalTexts.count(m_box.FirstLines()[0])) << m_box.Boxes()[0].strText;
            EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT);
            EXPECT_EQ(dib.m_lpBuf, nullptr);
            EXPECT_FALSE(file.strName.starts_with("g/") && IsReadableKind(file))
                << "a good file of a kind we read was refused";
            continue;
        }
        ++nLoaded;
        EXPECT_TRUE(m_box.Boxes().empty());
        EXPECT_TRUE(IsReadableKind(file));
        EXPECT_TRUE(IsConsistent(dib));

        // Saved unchanged, the file is identical (or, when it was stored
        // otherwise, the image's own uncompressed bottom-up file).
        const std::string strSaved = m_temp.File("saved.bmp");
        ASSERT_TRUE(dib.Save(strSaved));
        EXPECT_EQ(ReadFileBytes(strSaved),
                  IsStoredAsHeld(file) ? ReadFileBytes(strPath) : BufferOf(dib));

        // A copy draws, saves and loads again; drawing reads all it is given.
        CDib copy;
        copy.CopyFrom(dib);
        EXPECT_TRUE(IsConsistent(copy));
        EXPECT_TRUE(dib.Draw(HDC{nullptr}, 0, 0, 256, 256));
        EXPECT_TRUE(copy.Draw(HDC{nullptr}, 0, 0, 256, 256));
        ASSERT_TRUE(copy.Save(strSaved));
        CDib again;
        ASSERT_TRUE(again.Load(strSaved));
        EXPECT_EQ(BufferOf(again), BufferOf(copy));
    }
    EXPECT_GT(nLoaded, 20);
}

TEST_F(BmpSuiteTest, TheBadFilesThatWouldReachOutsideTheBufferAreRefused)
{
    for (const char* pszName :
         {"b/badbitcount.bmp", "b/badheadersize.bmp", "b/badpalettesize.bmp", "b/badwidth.bmp",
          "b/reallybig.bmp", "b/shortfile.bmp", "b/rletopdown.bmp", "b/badrle.bmp", "b/badrle4.bmp",
          "g/pal8os2.bmp", "g/rgb32.bmp"})
    {
        CDib dib;
        EXPECT_FALSE(dib.Load((m_dir / pszName).string())) << pszName;
        EXPECT_EQ(dib.m_nLastError, DIB_ERR_FORMAT) << pszName;
    }
}

// The colour of every pixel as 0xRRGGBB, row by row from the bottom (4 and
// 8 bits).
std::vector<std::uint32_t> Colours(const CDib& dib)
{
    std::vector<std::uint32_t> colours;
    for (LONG y = 0; y < dib.m_nHeight; ++y)
        for (LONG x = 0; x < dib.m_nWidth; ++x)
        {
            const BYTE* lpRow = dib.m_lpBits + static_cast<std::size_t>(y) * dib.m_nRowBytes;
            const BYTE nIndex = dib.m_nBitCount == 8 ? lpRow[x]
                                : x % 2 == 0         ? lpRow[x / 2] >> 4
                                                     : lpRow[x / 2] & 0x0F;
            const RGBQUAD colour = nIndex < dib.m_nColors ? dib.m_lpPalette[nIndex] : RGBQUAD{};
            colours.push_back(std::uint32_t{colour.rgbRed} << 16 |
                              std::uint32_t{colour.rgbGreen} << 8 | colour.rgbBlue);
        }
    return colours;
}

TEST_F(BmpSuiteTest, RunLengthAndTopDownFilesShowTheSamePictureAsTheUncompressedOnes)
{
    for (const auto& [pszStored, pszPlain] :
         {std::pair{"g/pal8rle.bmp", "g/pal8.bmp"}, std::pair{"g/pal4rle.bmp", "g/pal4.bmp"},
          std::pair{"g/pal8topdown.bmp", "g/pal8.bmp"}})
    {
        SCOPED_TRACE(pszStored);
        CDib stored, plain;
        ASSERT_TRUE(stored.Load((m_dir / pszStored).string()));
        ASSERT_TRUE(plain.Load((m_dir / pszPlain).string()));
        EXPECT_EQ(stored.m_nWidth, plain.m_nWidth);
        EXPECT_EQ(stored.m_nHeight, plain.m_nHeight);
        EXPECT_EQ(Colours(stored), Colours(plain));
    }
}
} // namespace
