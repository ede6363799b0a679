// SPDX-License-Identifier: MIT
// A pipe named like an image, chosen in the open or the save dialog: the
// window goes on at once, as for any path that cannot be opened.
#include <sys/stat.h>

#include "MainWindowSupport.h"
#include "core/support/HangGuard.h"

using PipeWindowTest = MainWindowTest;

TEST_F(PipeWindowTest, APipeChosenInTheOpenOrSaveDialogDoesNotFreezeTheWindow)
{
    const std::string strImage =
        WriteImage("plain.bmp", 40, 30, [](int x, int y) { return Noise(x, y, 5); });
    const std::string strPipe = m_dir.File("x.bmp");
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    Open();
    m_files.AddAnswer(strImage);
    Click(m_dlg, IDC_OPEN_IMAGE);
    const CDib& plain = m_dlg.m_workbench.m_dibPlain;
    ASSERT_NE(plain.m_lpBuf, nullptr);
    const std::vector<BYTE> before(plain.m_lpBuf, plain.m_lpBuf + plain.m_dwFileSize);

    const CHangGuard guard(30);
    m_files.AddAnswer(strPipe);
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_nLastError, DIB_ERR_OPEN);
    EXPECT_EQ(std::vector<BYTE>(plain.m_lpBuf, plain.m_lpBuf + plain.m_dwFileSize), before);

    m_files.AddAnswer(strPipe);
    Click(m_dlg, IDC_SAVE_IMAGE);
    EXPECT_EQ(m_dlg.m_workbench.ImageToSave().m_nLastError, DIB_ERR_OPEN);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_TRUE(std::filesystem::is_fifo(strPipe));
}
