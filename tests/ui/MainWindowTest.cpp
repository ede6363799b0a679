// SPDX-License-Identifier: MIT
// The main window through its real widgets: dialog 102, the start, the road
// of the attack by clicks, the radio buttons, the file dialogs, and a picture.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "platform/core/Heap.h"

TEST_F(MainWindowTest, Dialog102HasItsControlsInTemplateAndTabOrder)
{
    Open();
    struct Expected
    {
        int nID;
        const char* lpszClass;
        const char* lpszText;
    };
    const Expected controls[] = {
        {1006, "QGroupBox", "图象显示区域"},
        {1013, "QRadioButton", "显示原图"},
        {1009, "QRadioButton", "显示密图"},
        {1015, "QRadioButton", "显示掩模图像"},
        {1008, "QLabel", nullptr},
        {1004, "QPushButton", "初始化密钥"},
        {1001, "QPushButton", "打开图象..."},
        {1002, "QPushButton", "加密图象"},
        {1005, "QPushButton", "解密图象"},
        {1003, "QPushButton", "密码分析"},
        {1010, "QPushButton", "破解图象"},
        {1007, "QPushButton", "保存图象..."},
        {1011, "QPushButton", "运算模式"},
        {2, "QPushButton", "退出"},
        {1012, "QPushButton", "设置密钥..."},
    };
    QWidget* pWindow = WidgetOf(m_dlg);
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("HELT"));
    std::vector<QWidget*> children;
    for (QObject* pChild : pWindow->children())
        if (auto* pWidget = qobject_cast<QWidget*>(pChild); pWidget && ControlIdOf(pWidget) != 0)
            children.push_back(pWidget);
    ASSERT_EQ(children.size(), std::size(controls));
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        SCOPED_TRACE(controls[i].nID);
        EXPECT_EQ(ControlIdOf(children[i]), controls[i].nID);
        EXPECT_STREQ(children[i]->metaObject()->className(), controls[i].lpszClass);
        if (controls[i].lpszText != nullptr)
        {
            EXPECT_EQ(m_dlg.GetDlgItem(controls[i].nID)->GetWindowText(), controls[i].lpszText);
        }
        if (auto* pButton = qobject_cast<QPushButton*>(children[i]))
        {
            EXPECT_FALSE(pButton->isDefault());
        }
    }

    // Tab runs through the push buttons only, "设置密钥..." last, then round.
    std::vector<int> order;
    QWidget* pAt = Control(m_dlg, IDC_RANDOM_KEY);
    for (int i = 0; i < 11; ++i)
    {
        order.push_back(ControlIdOf(pAt));
        do
            pAt = pAt->nextInFocusChain();
        while (pAt->focusPolicy() != Qt::StrongFocus);
    }
    EXPECT_EQ(order,
              (std::vector<int>{1004, 1001, 1002, 1005, 1003, 1010, 1007, 1011, 2, 1012, 1004}));
    // "设置密钥..." stands second from the top.
    EXPECT_LT(Control(m_dlg, IDC_SET_KEY)->y(), Control(m_dlg, IDC_OPEN_IMAGE)->y());
    EXPECT_GT(Control(m_dlg, IDC_SET_KEY)->y(), Control(m_dlg, IDC_RANDOM_KEY)->y());
}

TEST_F(MainWindowTest, StartsWithARandomKeyNoRadioAnEmptyAreaAndTheAboutEntry)
{
    Open();
    EXPECT_EQ(CheckedRadio(), 0);
    EXPECT_EQ(WidgetOf(m_dlg)->focusWidget(), Control(m_dlg, IDC_RANDOM_KEY));
    // Centred on the screen, with its own taskbar entry (a window, not a dialog).
    const QPoint ptScreen = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((WidgetOf(m_dlg)->frameGeometry().center() - ptScreen).manhattanLength(), 4);
    EXPECT_EQ(WidgetOf(m_dlg)->windowType(), Qt::Window);
    const std::string strLine = KeyLine();
    EXPECT_EQ(strLine.rfind("HELT密钥信息：Alpha=", 0), 0u) << strLine;
    EXPECT_NE(strLine.find("，x(0)="), std::string::npos);
    EXPECT_TRUE(strLine.ends_with("，IEEE浮点运算"));
    EXPECT_EQ(strLine, m_dlg.m_workbench.GetKeyInfo());

    const QImage area = Area();
    EXPECT_TRUE(IsUniform(area));
    EXPECT_GT(qGray(area.pixel(0, 0)), 128); // the light background, no picture

    // The area is centred in the group box.
    const QRect box = Control(m_dlg, IDC_IMAGE_AREA)->geometry();
    const CPoint pt =
        ImageOrigin({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    EXPECT_EQ(m_dlg.m_ptImage.x, pt.x);
    EXPECT_EQ(m_dlg.m_ptImage.y, pt.y);
    EXPECT_GE(pt.x, box.left());

    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    // The analysis report's, the viewer's, the grey and the cipher image's
    // entry stand before the separator; About stays last.
    ASSERT_EQ(pMenu->GetMenuItemCount(), 7);
    EXPECT_EQ(pMenu->m_items[0].nID, SC_CLOSE);
    EXPECT_EQ(pMenu->m_items[1].nID, IDM_REPORTBOX);
    EXPECT_EQ(pMenu->m_items[2].nID, IDM_VIEWERBOX);
    EXPECT_EQ(pMenu->m_items[3].nID, IDM_GREY);
    EXPECT_EQ(pMenu->m_items[4].nID, IDM_OPENCIPHER);
    EXPECT_EQ(pMenu->m_items[5].nFlags, MF_SEPARATOR);
    EXPECT_EQ(pMenu->m_items[6].nID, IDM_ABOUTBOX);
    EXPECT_EQ(pMenu->m_items[6].strText, "关于 VORN(&A)...");
    EXPECT_EQ(m_dlg.GetIcon(TRUE), m_dlg.m_hIcon);
    EXPECT_EQ(m_dlg.GetIcon(FALSE), m_dlg.m_hIcon);
    ASSERT_NE(m_dlg.m_hIcon, nullptr);
    EXPECT_FALSE(WidgetOf(m_dlg)->windowIcon().isNull());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST(ImageOrigin, CentresTheAreaTruncatingHalvesTowardZero)
{
    struct Case
    {
        CRect box;
        CPoint expected;
    };
    const Case cases[] = {
        {{10, 20, 10 + 403, 20 + 457}, {10 + 73, 20 + 100}},
        {{10, 20, 10 + 256, 20 + 256}, {10, 20}},
        {{10, 20, 10 + 253, 20 + 255}, {9, 20}}, // -3 / 2 and -1 / 2 truncate to -1 and 0
        {{0, 0, 250, 200}, {-3, -28}},
    };
    for (const Case& c : cases)
    {
        const CPoint pt = ImageOrigin(c.box);
        EXPECT_EQ(pt.x, c.expected.x);
        EXPECT_EQ(pt.y, c.expected.y);
    }
}

TEST_F(MainWindowTest, TheRoadOfTheAttackWorksByClicks)
{
    const std::string strFirst =
        WriteImage("first.bmp", 256, 256, [](int x, int y) { return Noise(x, y, 1); });
    const std::string strSecond =
        WriteImage("second.bmp", 256, 256, [](int x, int y) { return Noise(x, y, 2); });
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;

    m_files.AddAnswer(strFirst);
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(wb.m_dibPlain));

    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_CIPHER);
    EXPECT_EQ(Area(), Stretched(wb.m_dibCipher));

    Click(m_dlg, IDC_ANALYSE);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_MASK);
    EXPECT_EQ(Area(), Stretched(wb.m_dibMask));

    m_files.AddAnswer(strSecond);
    Click(m_dlg, IDC_OPEN_IMAGE);
    const std::vector<BYTE> second(wb.m_dibPlain.m_lpBits, wb.m_dibPlain.m_lpBits + 65536);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    Click(m_dlg, IDC_BREAK_IMAGE);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(wb.m_dibPlain));
    int nRestored = 0;
    for (int i = 0; i < 65536; ++i)
        nRestored += wb.m_dibPlain.m_lpBits[i] == second[static_cast<std::size_t>(i)] ? 1 : 0;
    EXPECT_GT(nRestored, 65536 * 9 / 10);

    // Saving writes the displayed image, the broken one.
    const std::string strSaved = m_dir.File("broken.bmp");
    m_files.AddAnswer(strSaved);
    Click(m_dlg, IDC_SAVE_IMAGE);
    CDib saved;
    ASSERT_TRUE(saved.Load(strSaved));
    EXPECT_TRUE(std::equal(saved.m_lpBits, saved.m_lpBits + 65536, wb.m_dibPlain.m_lpBits));

    // Both file dialogs as the window sets them up: the first opens in the
    // program's folder, the next ones in the folder of the file chosen last.
    ASSERT_EQ(m_files.m_requests.size(), 3u);
    const std::string strFolder = CTempDir::Utf8FromPath(m_dir.Path());
    for (const FileDialogRequest& request : m_files.m_requests)
    {
        EXPECT_EQ(request.strDefExt, "bmp");
        EXPECT_EQ(request.strInitialDir, &request == &m_files.m_requests[0] ? "." : strFolder);
        EXPECT_EQ(request.strFileName, "");
        EXPECT_EQ(request.pOwner, WidgetOf(m_dlg));
        // The open dialog adds every kind of image it opens, the save
        // dialog the PNG the image is also saved as.
        ASSERT_EQ(request.filters.size(), 3u);
        EXPECT_EQ(request.filters[0].strDescription, "Bmp Files(*.bmp)");
        EXPECT_EQ(request.filters[1].strPattern, "*.*");
        EXPECT_EQ(request.filters[2].strDescription,
                  request.bOpen ? "图象文件(*.bmp;*.png;*.jpg;*.jpeg)" : "PNG 图象(*.png)");
    }
    EXPECT_TRUE(m_files.m_requests[0].bOpen);
    EXPECT_EQ(m_files.m_requests[0].dwFlags, 0u);
    EXPECT_FALSE(m_files.m_requests[2].bOpen);
    EXPECT_EQ(m_files.m_requests[2].dwFlags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainWindowTest, RadioClicksRedrawTheChosenImage)
{
    const std::string strImage =
        WriteImage("wide.bmp", 100, 50, [](int x, int y) { return static_cast<BYTE>(x + 2 * y); });
    Open();
    const QImage empty = Area();

    // No plain image yet: nothing is drawn, the area stays as it was.
    Click(m_dlg, IDC_SHOW_PLAIN);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(m_dlg.m_workbench.GetShow(), ShowImage::Plain);
    EXPECT_EQ(Area(), empty);

    // The mask at start: black, 256 x 256.
    Click(m_dlg, IDC_SHOW_MASK);
    EXPECT_EQ(m_dlg.m_workbench.GetShow(), ShowImage::Mask);
    EXPECT_TRUE(IsUniform(Area()));
    EXPECT_EQ(Area().pixel(0, 0), qRgb(0, 0, 0));

    // A 100 x 50 image stretched to the whole area.
    m_files.AddAnswer(strImage);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    Click(m_dlg, IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(m_dlg.m_workbench.m_dibPlain));
    Click(m_dlg, IDC_SHOW_CIPHER);
    EXPECT_EQ(m_dlg.m_workbench.GetShow(), ShowImage::Cipher);
    EXPECT_EQ(Area(), Stretched(m_dlg.m_workbench.m_dibCipher));
    EXPECT_NE(Area(), Stretched(m_dlg.m_workbench.m_dibPlain));
}

TEST_F(MainWindowTest, CancelledFileDialogsChangeNothing)
{
    const std::string strImage =
        WriteImage("image.bmp", 64, 64, [](int x, int y) { return Noise(x, y, 3); });
    Open();
    m_files.AddAnswer(strImage);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    const std::string strLine = KeyLine();
    const std::vector<BYTE> plain(m_dlg.m_workbench.m_dibPlain.m_lpBits,
                                  m_dlg.m_workbench.m_dibPlain.m_lpBits + 4096);
    const QImage area = Area();

    m_files.AddAnswer(std::nullopt);
    Click(m_dlg, IDC_OPEN_IMAGE);
    m_files.AddAnswer(std::nullopt);
    Click(m_dlg, IDC_SAVE_IMAGE);

    EXPECT_EQ(m_files.m_requests.size(), 3u);
    EXPECT_EQ(KeyLine(), strLine);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_CIPHER);
    EXPECT_EQ(Area(), area);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), m_dlg.m_workbench.m_dibPlain.m_lpBits));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// For a person to look at: the window after the road of the attack, with the
// mask shown, written next to the test program as main-window.png.
TEST_F(MainWindowTest, RendersTheWindowToAPicture)
{
    const std::string strImage = WriteImage("rings.bmp", 256, 256,
                                            [](int x, int y)
                                            {
                                                const int dx = x - 128, dy = y - 128;
                                                return static_cast<BYTE>((dx * dx + dy * dy) / 64);
                                            });
    Open();
    m_files.AddAnswer(strImage);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    Click(m_dlg, IDC_ANALYSE);
    const QString strPath = QStringLiteral(HELT_UI_TEST_OUTPUT_DIR "/main-window.png");
    const QImage picture = Picture(m_dlg);
    ASSERT_TRUE(picture.save(strPath, "PNG"));
    EXPECT_EQ(QImage(strPath).size(), WidgetOf(m_dlg)->size());
}

TEST_F(MainWindowTest, AFailedStartReportsBeforeTheWindowShowsAndLeavesItUsable)
{
    bool bVisibleAtBox = true;
    m_boxes.m_onShow = [&] { bVisibleAtBox = m_dlg.IsWindowVisible() != FALSE; };
    platform::FailAllocation(1); // the first of the workbench's arrays
    Open();
    platform::FailAllocation(0);

    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const RecordedMessage& box = m_boxes.Boxes().front();
    EXPECT_EQ(box.strText, "内存不足！！！");
    EXPECT_EQ(box.strCaption, "VORN");
    EXPECT_EQ(box.nType, MB_OK);
    EXPECT_EQ(box.pOwner, WidgetOf(m_dlg));
    EXPECT_FALSE(bVisibleAtBox);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_EQ(KeyLine(), "VORN密钥信息：8-bit定点运算");

    // Every command still runs without touching the missing arrays.
    m_files.AddAnswer(WriteImage("a.bmp", 16, 16, [](int x, int) { return BYTE(x); }));
    for (const int nID : {IDC_RANDOM_KEY, IDC_OPEN_IMAGE, IDC_ENCRYPT_IMAGE, IDC_DECRYPT_IMAGE,
                          IDC_ANALYSE, IDC_BREAK_IMAGE, IDC_SHOW_MASK})
        Click(m_dlg, nID);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}
