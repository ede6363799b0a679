// SPDX-License-Identifier: MIT
#include <cstring>

#include "core/workbench/WorkbenchTestSupport.h"

namespace
{
enum class Which
{
    Nothing,
    Plain,
    Cipher,
    Mask,
};

struct DisplayCase
{
    int nShow;
    Which drawnBeforeOpen; // plain and cipher hold no image yet
    Which drawnAfterOpen;
    Which saved;
};

const DisplayCase kDisplayCases[] = {
    {-1, Which::Nothing, Which::Nothing, Which::Mask},
    {0, Which::Nothing, Which::Plain, Which::Plain},
    {1, Which::Nothing, Which::Cipher, Which::Cipher},
    {2, Which::Mask, Which::Mask, Which::Mask},
    {3, Which::Nothing, Which::Nothing, Which::Mask},
    {-7, Which::Nothing, Which::Nothing, Which::Mask},
};

const CDib* ImageOf(CCipherWorkbench& wb, Which which)
{
    switch (which)
    {
    case Which::Plain:
        return &wb.m_dibPlain;
    case Which::Cipher:
        return &wb.m_dibCipher;
    case Which::Mask:
        return &wb.m_dibMask;
    default:
        return nullptr;
    }
}
} // namespace

TEST_F(WorkbenchTest, EachShowChoiceDrawsAndSavesItsImage)
{
    for (bool bOpened : {false, true})
    {
        if (bOpened)
            OpenNoise(16, 16, 8, 1);
        for (const DisplayCase& c : kDisplayCases)
        {
            m_wb.SelectImage(static_cast<ShowImage>(c.nShow));
            EXPECT_EQ(m_wb.GetShow(), static_cast<ShowImage>(c.nShow));
            EXPECT_EQ(m_wb.ImageToDraw(),
                      ImageOf(m_wb, bOpened ? c.drawnAfterOpen : c.drawnBeforeOpen))
                << "show " << c.nShow << (bOpened ? " after opening" : " before opening");
            EXPECT_EQ(&m_wb.ImageToSave(), ImageOf(m_wb, c.saved)) << "show " << c.nShow;
        }
    }
    EXPECT_TRUE(m_host.m_calls.empty()) << "choosing the image leaves the drawing to the window";
}

TEST_F(WorkbenchTest, SavingRightAfterStartUpWritesTheBlackMask)
{
    const std::string strPath = m_dir.File("mask.bmp");
    m_wb.SaveImage(strPath);
    const std::vector<unsigned char> file = ReadFileBytes(strPath);
    ASSERT_EQ(file.size(), 66614u);
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    const DWORD dwOffBits = header.bfOffBits; // the header is packed: no reference into it
    EXPECT_EQ(dwOffBits, 1078u);
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(file[54 + 4 * k], k) << "grey palette entry " << k;
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 1078, file.end()),
              std::vector<unsigned char>(65536, 0));
    EXPECT_TRUE(m_host.m_calls.empty());
}

TEST_F(WorkbenchTest, SavingAnImageThatHoldsNoneWritesAnEmptyFile)
{
    const std::string strPath = m_dir.File("plain.bmp");
    m_wb.SelectImage(ShowImage::Plain);
    m_wb.SaveImage(strPath);
    EXPECT_TRUE(std::filesystem::exists(strPath));
    EXPECT_TRUE(ReadFileBytes(strPath).empty());
}

TEST_F(WorkbenchTest, SavingAnOpenedImageWritesItsFileBackUnchanged)
{
    const std::string strPath = WriteBmp("in.bmp", 10, 7, 8, 5);
    m_wb.OpenImage(strPath);
    m_wb.SaveImage(m_dir.File("out.bmp"));
    EXPECT_EQ(ReadFileBytes(m_dir.File("out.bmp")), ReadFileBytes(strPath));
}
