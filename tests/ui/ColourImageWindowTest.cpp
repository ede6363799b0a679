// SPDX-License-Identifier: MIT
// Colour pictures in the window: a colour JPEG photo opens with one note, OK
// only, once the open has finished; "转为灰度" in the window menu turns it
// into 8-bit grey, which then encrypts whole; a grey JPEG opens without a
// note. The open dialog offers every kind of image it opens; an image is
// never saved as JPEG.
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "image/DibMessages.h"
#include "image/DibPixels.h"
#include "tests/support/JpegFile.h"
#include "tests/support/NaturalPicture.h"

namespace
{
class ColourImageWindowTest : public MainWindowTest
{
protected:
    std::string WriteJpeg(const std::string& strName, int nComponents)
    {
        const JpegShape shape{
            .nWidth = 64, .nHeight = 48, .nComponents = nComponents, .nQuality = 90};
        const std::string strPath = m_dir.File(strName);
        WriteFileBytes(strPath, MakeJpeg(shape, [](int x, int y, int c)
                                         { return NaturalLevel(x, y, 64, 48, c); }));
        return strPath;
    }
};
} // namespace

TEST_F(ColourImageWindowTest, APhotoOpensWithTheNoteTurnsGreyAndEncryptsWhole)
{
    const std::string strPhoto = WriteJpeg("photo.jpg", 3);
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;

    // The note comes once the picture is opened and drawn.
    bool bDrawnFirst = false;
    m_boxes.m_onShow = [&]
    {
        bDrawnFirst = wb.m_dibPlain.m_nBitCount == 24 && Area() == Stretched(wb.m_dibPlain) &&
                      CheckedRadio() == IDC_SHOW_PLAIN;
    };
    m_files.AddAnswer(strPhoto);
    Click(m_dlg, IDC_OPEN_IMAGE);
    m_boxes.m_onShow = nullptr;
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].strText, ColourNoteText(24));
    EXPECT_EQ(m_boxes.Boxes()[0].nType, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(bDrawnFirst);
    EXPECT_NE(ColourNoteText(24).find("“转为灰度”"), std::string::npos);

    // A file that does not open leaves the colour image without a second note.
    const std::string strBroken = m_dir.File("broken.jpg");
    WriteFileBytes(strBroken, {0xFF, 0xD8, 0xFF, 0xE0});
    m_files.AddAnswer(strBroken);
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{ColourNoteText(24), kDibInvalidBitmap}));
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 24);

    CDib grey;
    ASSERT_TRUE(MakeGreyImage(wb.m_dibPlain, grey));
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_GREY, 0);
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 8);
    EXPECT_TRUE(std::equal(grey.m_lpBuf, grey.m_lpBuf + grey.m_dwFileSize, wb.m_dibPlain.m_lpBuf));
    EXPECT_EQ(wb.m_nPixels, 64 * 48);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(wb.m_dibPlain));

    // Encrypted as the workbench encrypts the grey photo, every pixel of it.
    m_dlg.m_workbench.SetKey(3, 6, 151);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_CIPHER);
    struct : CWorkbenchHost
    {
        void RefreshControls() override {}
        void RedrawImage() override {}
        void ReportOutOfMemory() override {}
    } host;
    CCipherWorkbench reference(host);
    ASSERT_TRUE(reference.Initialize());
    reference.SetKey(3, 6, 151);
    reference.OpenImage(strPhoto);
    ASSERT_TRUE(reference.ConvertToGrey());
    reference.EncryptImage();
    EXPECT_TRUE(std::equal(wb.m_dibCipher.m_lpBits, wb.m_dibCipher.m_lpBits + 64 * 48,
                           reference.m_dibCipher.m_lpBits));
    Click(m_dlg, IDC_DECRYPT_IMAGE);
    EXPECT_TRUE(std::equal(grey.m_lpBits, grey.m_lpBits + 64 * 48, wb.m_dibPlain.m_lpBits));
    EXPECT_EQ(m_boxes.Count(), 2u);

    // A grey photo opens at 8 bits, without a note.
    m_files.AddAnswer(WriteJpeg("grey.jpg", 1));
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 8);
    EXPECT_EQ(m_boxes.Count(), 2u);
}

// A refused file's box keeps the window's text and names the reason on a
// second line: a CMYK photo, an empty file.
TEST_F(ColourImageWindowTest, ARefusalNamesItsReasonOnASecondLine)
{
    Open();
    const std::string strEmpty = m_dir.File("empty.jpg");
    WriteFileBytes(strEmpty, {});
    m_files.AddAnswer(WriteJpeg("cmyk.jpg", 4));
    Click(m_dlg, IDC_OPEN_IMAGE);
    m_files.AddAnswer(strEmpty);
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(m_boxes.Texts(),
              (std::vector<std::string>{std::string(kDibBadFormat) + "\nCMYK 的 JPEG 图像不受支持",
                                        std::string(kDibInvalidBitmap) + "\n文件是空的"}));
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_lpBuf, nullptr);
}

TEST_F(ColourImageWindowTest, TheGreyEntryDoesNothingWithNothingOpen)
{
    Open();
    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetMenuItemCount(), 7);
    EXPECT_EQ(pMenu->m_items[3].nID, IDM_GREY);
    EXPECT_EQ(pMenu->m_items[3].strText, "转为灰度(&G)");

    // Chosen with nothing open, it does nothing.
    const std::string strLine = KeyLine();
    const QImage area = Area();
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_GREY, 0);
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_lpBuf, nullptr);
    EXPECT_EQ(KeyLine(), strLine);
    EXPECT_EQ(Area(), area);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}
