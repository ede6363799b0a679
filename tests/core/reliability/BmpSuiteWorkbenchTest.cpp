// SPDX-License-Identifier: MIT
// Every file of the BMP Suite opened in the workbench: it is refused with one
// of the loader's messages and changes nothing, or it opens, saves back byte
// for byte, and survives encrypting, decrypting, analysing and breaking.
#include <set>

#include "core/reliability/ReliabilitySupport.h"
#include "fuzz/LoadDriver.h"
#include "image/DibMessages.h"

namespace
{
namespace fs = std::filesystem;

std::vector<fs::path> SuiteFiles()
{
    std::vector<fs::path> files;
    const fs::path dir = HELT_BMPSUITE_DIR;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class BmpSuiteWorkbenchTest : public ReliabilityTest
{
protected:
    void SetUp() override
    {
        ReliabilityTest::SetUp();
        m_files = SuiteFiles();
        // The suite is part of the repository: missing files are a fault, not a skip.
        ASSERT_FALSE(m_files.empty()) << "the BMP Suite is not at " << HELT_BMPSUITE_DIR;
    }

    std::vector<fs::path> m_files;
};

TEST_F(BmpSuiteWorkbenchTest, EveryFileIsRefusedOrSurvivesTheWholeAttack)
{
    const std::set<std::string> refusals = {kDibInvalidBitmap, kDibBadFormat};
    CBench b(m_dir);
    ASSERT_TRUE(b.m_wb.Initialize());
    int nOpened = 0;
    for (const fs::path& file : m_files)
    {
        SCOPED_TRACE(file.string());
        b.m_boxes.Clear();
        b.m_host.m_calls.clear();
        const WorkbenchSnapshot before(b.m_wb);
        b.m_wb.OpenImage(file.string());
        if (!b.m_boxes.Boxes().empty())
        {
            ASSERT_EQ(b.m_boxes.Boxes().size(), 1u);
            EXPECT_TRUE(refusals.contains(b.m_boxes.FirstLines()[0]))
                << b.m_boxes.Boxes()[0].strText;
            EXPECT_TRUE(WorkbenchSnapshot(b.m_wb) == before);
            continue;
        }
        ++nOpened;
        b.ExpectConsistent();

        // The plain image is the file: saved, it is the same file (a file
        // stored compressed or top row first: the image's own buffer).
        const std::string strSaved = m_dir.File("saved.bmp");
        b.m_wb.SaveImage(strSaved);
        const std::vector<unsigned char> original = ReadFileBytes(file.string());
        EXPECT_EQ(ReadFileBytes(strSaved),
                  fuzzdrive::IsStoredAsHeld(original) ? original : BufferBytes(b.m_wb.m_dibPlain));

        const std::vector<BYTE> plain = PixelBytes(b.m_wb.m_dibPlain);
        b.m_wb.EncryptImage();
        b.m_wb.DecryptImage();
        EXPECT_EQ(PixelBytes(b.m_wb.m_dibPlain), plain) << "decryption did not restore it";
        b.m_wb.EncryptImage();
        b.m_wb.AnalyseImages();
        b.m_wb.BreakImage();
        for (ShowImage nShow : {ShowImage::Plain, ShowImage::Cipher, ShowImage::Mask})
        {
            b.m_wb.SelectImage(nShow);
            ASSERT_NE(b.m_wb.ImageToDraw(), nullptr);
            EXPECT_TRUE(b.m_wb.ImageToDraw()->Draw(HDC{nullptr}, 0, 0, 256, 256));
            b.m_wb.SaveImage(strSaved);
        }
        EXPECT_TRUE(b.m_boxes.Boxes().empty()) << ::testing::PrintToString(b.m_boxes.Texts());
        EXPECT_EQ(std::count(b.m_host.m_calls.begin(), b.m_host.m_calls.end(), "oom"), 0);
        b.ExpectConsistent();
    }
    EXPECT_GT(nOpened, 20);
    b.ExpectCommandsWork();
}

// The load target's checks on every file of the suite: loaded, saved back,
// copied, made anew and drawn.
TEST_F(BmpSuiteWorkbenchTest, EveryFilePassesTheLoadTargetsChecks)
{
    for (const fs::path& file : m_files)
    {
        const std::vector<unsigned char> bytes = ReadFileBytes(file.string());
        EXPECT_EQ(fuzzdrive::RunLoad(bytes), "") << file.string();
    }
}
} // namespace
