// SPDX-License-Identifier: MIT
// "打开密图(&O)..." in the window menu: a pair made elsewhere is attacked as a
// pair the window encrypted, and a file that cannot be the plain image's
// cipher image is refused in a box that says why, the images as they were.
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "ui/ReportText.h"

namespace
{
struct CQuietHost : CWorkbenchHost
{
    void RefreshControls() override {}
    void RedrawImage() override {}
    void ReportOutOfMemory() override {}
};

class OpenCipherWindowTest : public MainWindowTest
{
protected:
    // Encrypts the plain file with the key 5 2 77 in 8-bit fixed point into
    // the cipher file, as another program would have.
    void Encrypt(const std::string& strPlain, const std::string& strCipher)
    {
        CQuietHost host;
        CCipherWorkbench wb(host);
        ASSERT_TRUE(wb.Initialize());
        wb.SetArithmetic(Fixed8);
        wb.SetKey(5, 2, 77);
        wb.OpenImage(strPlain);
        wb.EncryptImage();
        wb.SelectImage(ShowImage::Cipher);
        wb.SaveImage(strCipher);
    }

    std::vector<BYTE> Buffer(const CDib& dib)
    {
        return {dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize};
    }
};
} // namespace

TEST_F(OpenCipherWindowTest, APairFromFilesBreaksTheSecondImageAsTheWindowsOwnPairDoes)
{
    const std::string strP1 =
        WriteImage("p1.bmp", 64, 48, [](int x, int y) { return Noise(x, y, 1); });
    const std::string strP2 =
        WriteImage("p2.bmp", 64, 48, [](int x, int y) { return Noise(x, y, 2); });
    const std::string strC1 = m_dir.File("c1.bmp"), strC2 = m_dir.File("c2.bmp");
    Encrypt(strP1, strC1);
    Encrypt(strP2, strC2);
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->m_items[4].strText, "打开密图(&O)...");

    m_files.AddAnswer(strP1);
    Click(m_dlg, IDC_OPEN_IMAGE);
    m_files.AddAnswer(strC1);
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_CIPHER);
    EXPECT_EQ(Area(), Stretched(wb.m_dibCipher));
    CDib c1;
    ASSERT_TRUE(c1.Load(strC1));
    EXPECT_EQ(Buffer(wb.m_dibCipher), Buffer(c1));
    Click(m_dlg, IDC_ANALYSE);
    // The report names the pair by its files, and another cipher image beside
    // the same plain image is another pair.
    const std::string strPair = "分析的一对（64 × 48，8 位）：原图 p1.bmp，\n密图 c1.bmp。";
    EXPECT_EQ(MeasureReport(wb, m_dlg.m_report).strPair, strPair);
    m_files.AddAnswer(strC2);
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    EXPECT_EQ(MeasureReport(wb, m_dlg.m_report).strPair,
              strPair + "\n现在的原图与密图已不是这一对（之后打开、加密、解密或破解过）。");
    m_files.AddAnswer(strC2);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_BREAK_IMAGE);
    m_files.AddAnswer(m_dir.File("p2b.bmp"));
    Click(m_dlg, IDC_SAVE_IMAGE);

    // The same dialog as "打开图象...".
    ASSERT_EQ(m_files.m_requests.size(), 5u);
    const FileDialogRequest &open = m_files.m_requests[0], &cipherOpen = m_files.m_requests[1];
    EXPECT_TRUE(cipherOpen.bOpen);
    EXPECT_EQ(cipherOpen.strDefExt, open.strDefExt);
    EXPECT_EQ(cipherOpen.dwFlags, open.dwFlags);
    // It opens where p1.bmp was chosen.
    EXPECT_EQ(cipherOpen.strInitialDir, CTempDir::Utf8FromPath(m_dir.Path()));
    EXPECT_EQ(cipherOpen.pOwner, open.pOwner);
    ASSERT_EQ(cipherOpen.filters.size(), open.filters.size());
    for (std::size_t i = 0; i < open.filters.size(); ++i)
    {
        EXPECT_EQ(cipherOpen.filters[i].strDescription, open.filters[i].strDescription);
        EXPECT_EQ(cipherOpen.filters[i].strPattern, open.filters[i].strPattern);
    }

    // The road in the window with the key, on the window's own pair.
    CCipherDlg own;
    ASSERT_TRUE(own.Create());
    own.m_workbench.SetArithmetic(Fixed8);
    own.m_workbench.SetKey(5, 2, 77);
    for (const std::string& strPlain : {strP1, strP2})
    {
        m_files.AddAnswer(strPlain);
        Click(own, IDC_OPEN_IMAGE);
        Click(own, IDC_ENCRYPT_IMAGE);
        if (strPlain == strP1)
            Click(own, IDC_ANALYSE);
    }
    Click(own, IDC_BREAK_IMAGE);
    m_files.AddAnswer(m_dir.File("p2r.bmp"));
    Click(own, IDC_SAVE_IMAGE);
    own.DestroyWindow();

    const auto broken = ReadFileBytes(m_dir.File("p2b.bmp"));
    EXPECT_EQ(broken, ReadFileBytes(m_dir.File("p2r.bmp")));
    EXPECT_NE(broken, ReadFileBytes(strC2));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(OpenCipherWindowTest, AFileOfAnotherSizeIsRefusedInABoxAndTheImagesStay)
{
    const std::string strPlain =
        WriteImage("plain.bmp", 64, 48, [](int x, int y) { return Noise(x, y, 1); });
    const std::string strWide =
        WriteImage("wide.bmp", 65, 48, [](int x, int y) { return Noise(x, y, 2); });
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    m_files.AddAnswer(strPlain);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    const std::vector<BYTE> plain = Buffer(wb.m_dibPlain), cipher = Buffer(wb.m_dibCipher);
    const QImage area = Area();

    m_files.AddAnswer(strWide);
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].strText,
              "密图的大小（65×48）与原图（64×48）不同，不能与原图配对。");
    EXPECT_EQ(m_boxes.Boxes()[0].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_boxes.Boxes()[0].pOwner, WidgetOf(m_dlg));
    EXPECT_EQ(Buffer(wb.m_dibPlain), plain);
    EXPECT_EQ(Buffer(wb.m_dibCipher), cipher);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_CIPHER);
    EXPECT_EQ(Area(), area);
}
