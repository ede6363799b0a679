// SPDX-License-Identifier: MIT
// The main window's commands that need no picture drawn: the key line, a
// save with nothing shown, the file dialogs' types, the refusal of JPEG and
// Enter on the button with the focus.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MainWindowDrive.h"
#include "image/DibMessages.h"

namespace
{
using MainWindowDriveTest = MainWindowDrive;
} // namespace

TEST_F(MainWindowDriveTest, RandomKeyRewritesTheKeyLine)
{
    Open();
    bool bChanged = false;
    for (int i = 0; i < 5 && !bChanged; ++i)
    {
        const std::string strBefore = KeyLine();
        drive::Click(m_dlg, IDC_RANDOM_KEY);
        bChanged = KeyLine() != strBefore;
    }
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(KeyLine(), m_dlg.m_workbench.GetKeyInfo());
}

TEST_F(MainWindowDriveTest, SavingWithNoRadioCheckedWritesTheBlackMask)
{
    Open();
    const std::string strSaved = m_dir.File("mask.bmp");
    m_files.AddAnswer(strSaved);
    drive::Click(m_dlg, IDC_SAVE_IMAGE);
    CDib saved;
    ASSERT_TRUE(saved.Load(strSaved));
    EXPECT_EQ(saved.m_nWidth, 256);
    EXPECT_EQ(saved.m_nHeight, 256);
    EXPECT_EQ(saved.m_nBitCount, 8);
    EXPECT_TRUE(std::all_of(saved.m_lpBits, saved.m_lpBits + 65536, [](BYTE b) { return b == 0; }));
    EXPECT_EQ(m_dlg.m_workbench.GetShow(), ShowImage::None);
}

TEST_F(MainWindowDriveTest, TheOpenDialogOffersEveryImageAndJpegIsNeverSaved)
{
    Open();
    const std::string strImage =
        WriteImage("image.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 4); });
    m_files.AddAnswer(strImage);
    drive::Click(m_dlg, IDC_OPEN_IMAGE);
    const std::string strJpeg = m_dir.File("saved.jpg");
    m_files.AddAnswer(strJpeg);
    drive::Click(m_dlg, IDC_SAVE_IMAGE);

    ASSERT_EQ(m_files.m_requests.size(), 2u);
    const std::vector<FileFilter>& open = m_files.m_requests[0].filters;
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].strDescription, "Bmp Files(*.bmp)");
    EXPECT_EQ(open[1].strDescription, "All Files(*.*)");
    EXPECT_EQ(open[2].strDescription, "图象文件(*.bmp;*.png;*.jpg;*.jpeg)");
    EXPECT_EQ(open[2].strPattern, "*.bmp;*.png;*.jpg;*.jpeg");
    EXPECT_EQ(m_files.m_requests[1].filters.size(), 3u); // the save dialog's, PNG last

    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{kDibJpegNotSaved});
    EXPECT_FALSE(std::filesystem::exists(strJpeg));
}

TEST_F(MainWindowDriveTest, EnterOnAPushButtonClicksIt)
{
    std::string strBefore, strAfter;
    bool bStillOpen = false;
    drive::WhenModal(
        [&]
        {
            strBefore = KeyLine();
            // The focus starts on "初始化密钥"; a new key may repeat the old one.
            for (int i = 0; i < 5 && KeyLine() == strBefore; ++i)
                drive::PressEnter(m_dlg);
            strAfter = KeyLine();
            bStillOpen = m_dlg.IsWindowVisible() != FALSE;
            drive::PressEscape(m_dlg);
        });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_NE(strAfter, strBefore);
    EXPECT_TRUE(bStillOpen);
}
