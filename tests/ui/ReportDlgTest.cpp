// SPDX-License-Identifier: MIT
// The analysis report through its real widgets: the window menu's entry opens
// it every way the About box opens, it shows the workbench's images and what
// the library measures of them, and an empty workbench shows empty frames.
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "MainWindowSupport.h"
#include "SmallDialogSupport.h"
#include "figure/CanvasDib.h"
#include "figure/HistogramPlot.h"
#include "measure/CipherMetrics.h"
#include "measure/FigureText.h"
#include "measure/MaskReport.h"
#include "measure/OnePixelChange.h"
#include "platform/core/File.h"
#include "platform/window/Resource.h"
#include "ui/CipherApp.h"
#include "ui/ReportDlg.h"
#include "ui/ReportLayout.h"

namespace
{
const QString kReportCaption = QStringLiteral("密码分析报告");

template <class T = QWidget> T* In(QWidget* pWindow, int nID)
{
    return qobject_cast<T*>(FindControl(pWindow, nID));
}

std::string TextOf(QWidget* pWindow, int nID)
{
    auto* pLabel = In<QLabel>(pWindow, nID);
    return pLabel != nullptr ? pLabel->text().toStdString() : "<no control>";
}

constexpr int kImageFrames[] = {IDC_REPORT_PLAIN, IDC_REPORT_CIPHER, IDC_REPORT_MASK,
                                IDC_REPORT_BROKEN};

// What a frame shows inside its lines.
QImage Inside(QWidget* pWindow, int nID)
{
    const QRect frame = In(pWindow, nID)->geometry().adjusted(2, 2, -2, -2);
    return pWindow->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(frame);
}

// The rows (top, bottom) of the frame's inside that hold a picture, or (-1, -1).
std::pair<int, int> PictureRows(const QImage& inside)
{
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            if (inside.pixel(x, y) != inside.pixel(0, 0))
            {
                nTop = nTop < 0 ? y : nTop;
                nBottom = y;
                break;
            }
    return {nTop, nBottom};
}

// Our plot of the counts at that size, as the report draws it.
QImage HistogramPlotImage(const LevelHistogram& counts, QSize size)
{
    CDib plot;
    if (!CanvasToDib(DrawHistogramPlot(counts, size.width(), size.height()), plot))
        return {};
    return QImage(plot.m_lpBits, plot.m_nWidth, plot.m_nHeight, plot.m_nRowBytes,
                  QImage::Format_BGR888)
        .mirrored()
        .convertToFormat(QImage::Format_RGB32);
}

std::string ReadText(const std::string& strPath)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(strPath);
    return {bytes.begin(), bytes.end()};
}

void WriteFileText(const std::string& strPath, const std::string& strText)
{
    WriteFileBytes(strPath, {strText.begin(), strText.end()});
}

// The main window as the program's main window, so that it owns the report.
class ReportDlgTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        m_app.m_pMainWnd = &m_dlg;
    }

    // Opens the report from the window menu and runs the step on it; false
    // when it did not open.
    bool OnReport(const std::function<void(QWidget*)>& step)
    {
        bool bSeen = false;
        WhenWindowOpens(kReportCaption,
                        [&](QWidget* pWindow)
                        {
                            bSeen = true;
                            EXPECT_FALSE(WidgetOf(m_dlg)->isEnabled());
                            step(pWindow);
                            QTest::keyClick(pWindow, Qt::Key_Escape);
                        });
        m_dlg.SendMessage(WM_SYSCOMMAND, IDM_REPORTBOX, 0);
        EXPECT_TRUE(WidgetOf(m_dlg)->isEnabled());
        return bSeen;
    }

    CCipherApp m_app;
};
} // namespace

TEST_F(ReportDlgTest, TheWindowMenuOpensTheReportEveryWayTheAboutBoxOpens)
{
    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetMenuItemCount(), 7);
    EXPECT_EQ(pMenu->m_items[1].nID, IDM_REPORTBOX);
    EXPECT_EQ(pMenu->m_items[1].strText, "分析报告(&R)...");
    EXPECT_EQ(pMenu->m_items[5].nFlags, MF_SEPARATOR);
    EXPECT_EQ(pMenu->m_items[6].nID, IDM_ABOUTBOX);

    const auto chooseR = []
    {
        QTimer::singleShot(0,
                           []
                           {
                               auto* pMenu =
                                   qobject_cast<QMenu*>(QApplication::activePopupWidget());
                               ASSERT_NE(pMenu, nullptr);
                               QTest::keyClick(pMenu, Qt::Key_R);
                           });
    };
    const std::string strStart = KeyLine();
    struct Case
    {
        const char* lpszWay;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the command, low four bits set",
         [this] { m_dlg.SendMessage(WM_SYSCOMMAND, IDM_REPORTBOX | 0x000F, 0); }},
        {"Shift+F10, R",
         [&]
         {
             chooseR();
             PressKey(m_dlg, Qt::Key_F10, Qt::ShiftModifier);
         }},
        {"the menu key, R",
         [&]
         {
             chooseR();
             PressKey(m_dlg, Qt::Key_Menu);
         }},
        {"a right click on the background, R",
         [&]
         {
             chooseR();
             QWidget* pWindow = WidgetOf(m_dlg);
             const QPoint pt(3, pWindow->height() - 3);
             QContextMenuEvent event(QContextMenuEvent::Mouse, pt, pWindow->mapToGlobal(pt));
             QApplication::sendEvent(pWindow, &event);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        bool bSeen = false;
        WhenWindowOpens(kReportCaption,
                        [&](QWidget* pWindow)
                        {
                            bSeen = true;
                            EXPECT_FALSE(WidgetOf(m_dlg)->isEnabled());
                            QTest::keyClick(pWindow, Qt::Key_Escape);
                        });
        c.open();
        EXPECT_TRUE(bSeen);
        EXPECT_TRUE(WidgetOf(m_dlg)->isEnabled());
    }
    EXPECT_EQ(KeyLine(), strStart);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    // F1's help names the entry.
    EXPECT_NE(AfxResourceHelpText().find("“分析报告...”"), std::string::npos);
}

TEST_F(ReportDlgTest, Dialog131HasItsFramesButtonsAndTabOrder)
{
    CReportDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    QApplication::processEvents();
    QWidget* pWindow = WidgetOf(dlg);
    EXPECT_EQ(pWindow->windowTitle(), kReportCaption);
    // It starts at its template's size where the screen has room (the
    // offscreen screen has too little: then it fits the screen with its
    // frame), and at that size every control stands where the template puts it.
    const QSize size =
        MapDialogRect(dlg.BaseUnits(), 0, 0, report_layout::kWidth, report_layout::kHeight).size();
    const QSize screen = pWindow->screen()->availableSize();
    EXPECT_LT(pWindow->width(), screen.width());
    EXPECT_LT(pWindow->height(), screen.height());
    pWindow->resize(size);
    QApplication::processEvents();
    for (const DialogItem& item : dlg.m_template.items)
        EXPECT_EQ(In(pWindow, item.nID)->geometry(),
                  MapDialogRect(dlg.BaseUnits(), item.x, item.y, item.cx, item.cy))
            << item.nID;
    EXPECT_EQ(pWindow->font(), WidgetOf(m_dlg)->font());
    for (const int nID : kImageFrames)
        EXPECT_EQ(In(pWindow, nID)->height(), In(pWindow, IDC_REPORT_PLAIN)->height());

    struct Button
    {
        int nID;
        const char* lpszText;
    };
    const Button buttons[] = {{IDC_REPORT_SEARCH, "搜索密钥"},
                              {IDC_REPORT_USE_KEY, "使用此密钥"},
                              {IDC_REPORT_SAVE, "保存报告..."},
                              {IDOK, "关闭"}};
    std::vector<int> order;
    for (QWidget* pAt = In(pWindow, IDC_REPORT_SEARCH); order.size() < 5;
         pAt = pAt->nextInFocusChain())
        if (pAt->focusPolicy() == Qt::StrongFocus)
            order.push_back(ControlIdOf(pAt));
    EXPECT_EQ(order, (std::vector<int>{IDC_REPORT_SEARCH, IDC_REPORT_USE_KEY, IDC_REPORT_SAVE, IDOK,
                                       IDC_REPORT_SEARCH}));
    for (const Button& b : buttons)
        EXPECT_EQ(In<QPushButton>(pWindow, b.nID)->text().toStdString(), b.lpszText);
    EXPECT_EQ(DefaultPushButton(dlg), In<QPushButton>(pWindow, IDOK));
    dlg.DestroyWindow();
}

TEST_F(ReportDlgTest, AnEmptyWorkbenchShowsEmptyFramesAndNoFigures)
{
    ASSERT_TRUE(OnReport(
        [](QWidget* pWindow)
        {
            for (const int nID : kImageFrames)
                EXPECT_EQ(PictureRows(Inside(pWindow, nID)).first, -1) << nID;
            for (const int nID : {IDC_REPORT_HIST_PLAIN, IDC_REPORT_HIST_CIPHER})
                EXPECT_EQ(PictureRows(Inside(pWindow, nID)).first, -1) << nID;
            EXPECT_EQ(TextOf(pWindow, IDC_REPORT_ATTACK), "还没有做过“密码分析”。");
            EXPECT_EQ(TextOf(pWindow, IDC_REPORT_MEASURED), "还没有打开图象。");
            for (const ReportFigureInfo& info : kReportFigureInfo)
            {
                EXPECT_EQ(TextOf(pWindow, info.nFirstId), "") << info.lpszName;
                if (info.bTwoValues)
                {
                    EXPECT_EQ(TextOf(pWindow, info.nFirstId + 1), "") << info.lpszName;
                }
            }
            // Nothing to search with and nothing found: the focus is on the save.
            EXPECT_FALSE(In(pWindow, IDC_REPORT_SEARCH)->isEnabled());
            EXPECT_FALSE(In(pWindow, IDC_REPORT_USE_KEY)->isEnabled());
            EXPECT_EQ(FocusId(pWindow), IDC_REPORT_SAVE);
        }));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The report shows what was measured of the pair the window holds, each
// figure in its own control: a 4 x 4 pair made by hand (opened as plain and
// cipher image), whose findings are known byte by byte. The numbers
// themselves are the measurement tests' to check.
TEST_F(ReportDlgTest, TheFiguresAreWhatTheLibraryMeasuresOfTheWorkbench)
{
    // Six bytes whose one rotation is determined (0x01 rotated by 7 .. 2),
    // four that two rotations fit (0x11 to 0x22), three that four fit (0x55
    // to 0xAA), two that all fit (0x00, 0xFF) and one the key left (0x03).
    constexpr BYTE kPlain[16] = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x11, 0x11,
                                 0x11, 0x11, 0x55, 0x55, 0x55, 0x00, 0xFF, 0x03};
    constexpr BYTE kCipher[16] = {0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x22, 0x22,
                                  0x22, 0x22, 0xAA, 0xAA, 0xAA, 0x00, 0xFF, 0x03};
    m_files.AddAnswer(
        WriteImage("plain.bmp", 4, 4, [&](int x, int y) { return kPlain[4 * y + x]; }));
    Click(m_dlg, IDC_OPEN_IMAGE);
    m_files.AddAnswer(
        WriteImage("cipher.bmp", 4, 4, [&](int x, int y) { return kCipher[4 * y + x]; }));
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    Click(m_dlg, IDC_ANALYSE);

    // The histograms' counts, and the entropies -sum p log2 p they give:
    // plain 6, 4, 3, 1, 1, 1 of 16 (2.2335), cipher nine 1s, 4 and 3 (3.2028).
    LevelHistogram plain{}, cipher{};
    for (int i = 0; i < 16; ++i)
    {
        ++plain[kPlain[i]];
        ++cipher[kCipher[i]];
    }
    const auto value = [](ReportFigure nFigure, int nImage = 0)
    { return kReportFigureInfo[nFigure].nFirstId + nImage; };
    const std::pair<int, std::string> expected[] = {
        {value(kFigDetermined), "6（37.50 %）"},
        {value(kFigAmbiguous2), "4（25.00 %）"},
        {value(kFigAmbiguous4), "3（18.75 %）"},
        {value(kFigAmbiguous8), "2（12.50 %）"},
        {value(kFigRotatedBy0), "1（6.25 %）"},
        {value(kFigEntropy, 0), "2.2335"},
        {value(kFigEntropy, 1), "3.2028"},
        {IDC_REPORT_ATTACK, "最近一次“密码分析”比较了 16 个位置："},
        {IDC_REPORT_MEASURED, "原图与密图，4 × 4，8 位："},
        {IDC_REPORT_WHY, "原因：每次旋转只动本字节，密码没有扩散"},
    };
    ASSERT_TRUE(OnReport(
        [&](QWidget* pWindow)
        {
            for (const auto& [nID, strValue] : expected)
                EXPECT_EQ(TextOf(pWindow, nID), strValue) << nID;
            // One pixel of 16 changed: 6.25 %, far short of its critical value.
            const std::string strNpcr = TextOf(pWindow, value(kFigNpcr));
            EXPECT_TRUE(strNpcr.starts_with("6.2500 %（1 个像素不同），临界值 ")) << strNpcr;
            EXPECT_TRUE(strNpcr.ends_with("，未通过")) << strNpcr;
            // Each histogram is our plot of its counts, in the middle of its frame.
            const std::pair<int, const LevelHistogram*> frames[] = {
                {IDC_REPORT_HIST_PLAIN, &plain}, {IDC_REPORT_HIST_CIPHER, &cipher}};
            for (const auto& [nFrame, pCounts] : frames)
            {
                const QImage inside = Inside(pWindow, nFrame);
                EXPECT_EQ(inside, HistogramPlotImage(*pCounts, inside.size())) << nFrame;
            }
        }));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// States short of the whole road show what they have and no more.
TEST_F(ReportDlgTest, FiguresAppearOnlyWhereTheirImagesAndAnalysisAre)
{
    CDib colour;
    ASSERT_TRUE(colour.Create(8, 8, 24, nullptr, 0x40));
    const std::string strColour = m_dir.File("colour.bmp");
    ASSERT_TRUE(colour.Save(strColour));
    const std::string strGrey =
        WriteImage("grey.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 5); });
    struct Case
    {
        const char* lpszState;
        std::string strImage;
        bool bAnalyse;
        std::string strMeasured;
    };
    const Case cases[] = {
        {"a 24-bit pair analysed", strColour, true,
         "这些度量只用于 8 位灰度图象（原图 8 × 8，24 位）。"},
        {"a grey pair encrypted, not analysed", strGrey, false, "原图与密图，16 × 16，8 位："},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszState);
        m_dlg.m_report = {};
        m_files.AddAnswer(c.strImage);
        Click(m_dlg, IDC_OPEN_IMAGE);
        Click(m_dlg, IDC_ENCRYPT_IMAGE);
        if (c.bAnalyse)
            Click(m_dlg, IDC_ANALYSE);
        const bool bGrey = !c.bAnalyse;
        ASSERT_TRUE(OnReport(
            [&](QWidget* pWindow)
            {
                EXPECT_EQ(TextOf(pWindow, IDC_REPORT_MEASURED), c.strMeasured);
                EXPECT_EQ(TextOf(pWindow, IDC_REPORT_ATTACK).empty(), false);
                for (const ReportFigureInfo& info : kReportFigureInfo)
                {
                    // Never the broken share: nothing was broken.
                    const bool bShown =
                        info.nFirstId != 1117 && (info.bAttack ? c.bAnalyse : bGrey);
                    EXPECT_EQ(TextOf(pWindow, info.nFirstId).empty(), !bShown) << info.lpszName;
                }
                for (const int nID : {IDC_REPORT_HIST_PLAIN, IDC_REPORT_HIST_CIPHER})
                    EXPECT_EQ(PictureRows(Inside(pWindow, nID)).first == -1, !bGrey) << nID;
            }));
    }
    // The colour image's note, once when it opened.
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{ColourNoteText(24)});
}

TEST_F(ReportDlgTest, ThumbnailsShareOneHeightAndTheBrokenImageGetsItsOwnFrame)
{
    // A wide and a tall image: the same height in the frames.
    const std::string strWide =
        WriteImage("wide.bmp", 200, 50, [](int x, int y) { return Noise(x, y, 1); });
    const std::string strTall =
        WriteImage("tall.bmp", 40, 120, [](int x, int y) { return Noise(x, y, 2); });
    m_files.AddAnswer(strWide);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    ASSERT_TRUE(OnReport(
        [](QWidget* pWindow)
        {
            const auto plain = PictureRows(Inside(pWindow, IDC_REPORT_PLAIN));
            EXPECT_NE(plain.first, -1);
            EXPECT_EQ(PictureRows(Inside(pWindow, IDC_REPORT_CIPHER)), plain);
            EXPECT_EQ(PictureRows(Inside(pWindow, IDC_REPORT_MASK)).first, -1);
            EXPECT_EQ(PictureRows(Inside(pWindow, IDC_REPORT_BROKEN)).first, -1);
        }));

    // Analysed, then a second image broken: the plain frame keeps the image
    // the break replaced, the broken frame shows what it made.
    Click(m_dlg, IDC_ANALYSE);
    m_files.AddAnswer(strTall);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    Click(m_dlg, IDC_BREAK_IMAGE);
    ASSERT_TRUE(OnReport(
        [](QWidget* pWindow)
        {
            const int nHeight = Inside(pWindow, IDC_REPORT_PLAIN).height();
            for (const int nID : kImageFrames)
            {
                const auto rows = PictureRows(Inside(pWindow, nID));
                EXPECT_NE(rows.first, -1) << nID;
                // The full height of the frame for a tall image or a square mask.
                if (nID != IDC_REPORT_MASK)
                {
                    EXPECT_EQ(rows.second - rows.first + 1, nHeight) << nID;
                }
            }
        }));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// For a projector: the report is resizable and maximisable, the frames take
// the room and their pictures grow with them; texts and buttons keep their size.
TEST_F(ReportDlgTest, ThePicturesGrowWithTheWindow)
{
    m_files.AddAnswer(WriteImage("image.bmp", 48, 96, [](int x, int y) { return Noise(x, y, 7); }));
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    CReportDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    QWidget* pWindow = WidgetOf(dlg);
    EXPECT_NE(pWindow->minimumSize(), pWindow->maximumSize());
    EXPECT_TRUE(pWindow->windowFlags() & Qt::WindowMaximizeButtonHint);

    const int frames[] = {IDC_REPORT_PLAIN, IDC_REPORT_CIPHER, IDC_REPORT_HIST_PLAIN,
                          IDC_REPORT_HIST_CIPHER};
    auto sizes = [&]
    {
        std::map<int, QSize> result;
        for (const int nID : {IDC_REPORT_PLAIN, IDC_REPORT_CIPHER, IDC_REPORT_HIST_PLAIN,
                              IDC_REPORT_HIST_CIPHER, IDC_REPORT_ATTACK, IDOK})
            result[nID] = In(pWindow, nID)->size();
        return result;
    };
    auto pictureHeight = [&](int nID)
    {
        const auto rows = PictureRows(Inside(pWindow, nID));
        return rows.second - rows.first + 1;
    };
    // How far the close button stands from the bottom right-hand corner.
    auto corner = [&]
    { return pWindow->rect().bottomRight() - In(pWindow, IDOK)->geometry().bottomRight(); };
    const QPoint cornerBefore = corner();
    const std::map<int, QSize> before = sizes();
    const int nPlainBefore = pictureHeight(IDC_REPORT_PLAIN);
    pWindow->resize(pWindow->width() + 400, pWindow->height() + 300);
    QApplication::processEvents();
    const std::map<int, QSize> after = sizes();
    for (const int nID : frames)
    {
        EXPECT_GT(after.at(nID).width(), before.at(nID).width()) << nID;
        EXPECT_GT(after.at(nID).height(), before.at(nID).height()) << nID;
    }
    // The text grows with the window, and its boxes with it.
    EXPECT_GT(after.at(IDC_REPORT_ATTACK).width(), before.at(IDC_REPORT_ATTACK).width());
    EXPECT_GT(after.at(IDOK).height(), before.at(IDOK).height());
    // The close button keeps to the corner, its margin as much larger as the text.
    const double dScale = static_cast<double>(after.at(IDOK).height()) / before.at(IDOK).height();
    EXPECT_NEAR(corner().x(), cornerBefore.x() * dScale, 4.0); // the columns leave 0 to 3
    EXPECT_NEAR(corner().y(), cornerBefore.y() * dScale, 2.0);
    EXPECT_GT(pictureHeight(IDC_REPORT_PLAIN), nPlainBefore);
    EXPECT_EQ(pictureHeight(IDC_REPORT_PLAIN), Inside(pWindow, IDC_REPORT_PLAIN).height());
    // The histogram is drawn anew at the frame's size.
    const QImage histogram = Inside(pWindow, IDC_REPORT_HIST_PLAIN);
    ASSERT_TRUE(dlg.m_figures.histograms[kReportHistPlain]);
    EXPECT_EQ(histogram,
              HistogramPlotImage(*dlg.m_figures.histograms[kReportHistPlain], histogram.size()));
    dlg.DestroyWindow();
}

// For a lecture hall: maximised on a 1920 x 1080 screen, the images stand
// in a column beside the text, which grows to 20 pixels; at that size and
// at others every text fits its box, wrapped where it is long (the attack's
// line for a 64-megapixel pair and the key search's reason among them), and
// no text or button covers another. At the template's size the text keeps
// its size.
TEST_F(ReportDlgTest, TheTextGrowsWithTheReportAndNoLineIsCut)
{
    m_files.AddAnswer(WriteImage("image.bmp", 48, 96, [](int x, int y) { return Noise(x, y, 7); }));
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    CReportDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    QWidget* pWindow = WidgetOf(dlg);
    dlg.m_figures.strAttack = "最近一次“密码分析”比较了 64000000 个位置，63999999 "
                              "个不是旋转，密图与原图处处相同，什么也没有加密：";
    dlg.m_strFound = "只有密图：25088 个密钥各解密 16 行，按相邻像素之差打分（越小越自然）：\n"
                     "最好 2.79：Alpha=3，Beta=6，x0=151，IEEE浮点运算\n"
                     "其次 2.80：Alpha=3，Beta=6，x0=105，IEEE浮点运算\n"
                     "全部密钥的中位数 71.82\n"
                     "结论：最好的密钥明显突出。\n"
                     "原因：其次的密钥在 4 对相邻像素上解密不同，\n"
                     "那里最好的密钥平滑 16.0 倍（1.00 对 16.00）。";
    dlg.UpdateData(FALSE);
    const int nTemplatePixels = In(pWindow, IDC_REPORT_ATTACK)->font().pixelSize();

    // Each text's words, wrapped at its box's width, fit its box.
    auto expectAllFit = [&](int nLeastPixels)
    {
        for (QWidget* pControl : pWindow->findChildren<QWidget*>())
        {
            QString text;
            int nRoom = pControl->width();
            if (auto* pLabel = qobject_cast<QLabel*>(pControl))
                text = pLabel->text();
            else if (auto* pButton = qobject_cast<QPushButton*>(pControl))
            {
                text = pButton->text();
                nRoom -= 4;
            }
            if (text.isEmpty())
                continue;
            EXPECT_GE(pControl->font().pixelSize(), nLeastPixels) << text.toStdString();
            const QFontMetrics metrics(pControl->font());
            const QRect needed = metrics.boundingRect(QRect(0, 0, nRoom, 100000),
                                                      Qt::TextWordWrap | Qt::AlignLeft, text);
            EXPECT_LE(needed.width(), nRoom) << text.toStdString();
            // Its lines, each a font's height, stand within its box.
            const int nLines =
                std::max(1, (needed.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
            EXPECT_LE(nLines * metrics.height(), pControl->height()) << text.toStdString();
        }
    };
    // Every control stands inside the window, no text or button covers
    // another, and a button stands inside a box or clear of it.
    auto expectApart = [&]
    {
        std::vector<QWidget*> shown;
        std::vector<QWidget*> boxes;
        for (QWidget* pControl : pWindow->findChildren<QWidget*>())
        {
            if (pControl->parentWidget() != pWindow || !pControl->isVisible())
                continue;
            EXPECT_TRUE(pWindow->rect().contains(pControl->geometry()))
                << pControl->objectName().toStdString();
            if (qobject_cast<QGroupBox*>(pControl) != nullptr)
                boxes.push_back(pControl);
            const auto* pLabel = qobject_cast<QLabel*>(pControl);
            if ((pLabel != nullptr && !pLabel->text().isEmpty()) ||
                qobject_cast<QPushButton*>(pControl) != nullptr)
                shown.push_back(pControl);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " and "
                    << shown[j]->objectName().toStdString();
        for (QWidget* pButton : pWindow->findChildren<QPushButton*>())
            for (QWidget* pBox : boxes)
                EXPECT_TRUE(!pBox->geometry().intersects(pButton->geometry()) ||
                            pBox->geometry().contains(pButton->geometry()))
                    << pButton->objectName().toStdString() << " and "
                    << pBox->objectName().toStdString();
    };
    expectAllFit(nTemplatePixels);
    EXPECT_EQ(nTemplatePixels, 12);

    pWindow->resize(1920, 1048); // maximised under a title bar
    QApplication::processEvents();
    expectAllFit(20);
    expectApart();
    // The frames still grow beyond the template's: a square picture is half
    // as large again.
    const CRect frameAtStart = MapDialogUnits(dlg.BaseUnits(), 0, 0, report_layout::kImageWidth,
                                              report_layout::kImagesHeight);
    for (const int nID : kImageFrames)
        EXPECT_GT(std::min(In(pWindow, nID)->width(), In(pWindow, nID)->height()),
                  std::min(frameAtStart.Width(), frameAtStart.Height()) * 3 / 2);
    // Other screens, each arrangement and the way between them.
    const QSize sizes[] = {{1280, 990}, {1366, 705}, {1600, 870}, {1100, 900}};
    for (const QSize& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        pWindow->resize(size);
        QApplication::processEvents();
        expectAllFit(nTemplatePixels);
        expectApart();
    }

    // Back to the template's size: the template's text.
    pWindow->resize(
        MapDialogUnits(dlg.BaseUnits(), 0, 0, report_layout::kWidth, report_layout::kHeight)
            .Width(),
        MapDialogUnits(dlg.BaseUnits(), 0, 0, report_layout::kWidth, report_layout::kHeight)
            .Height());
    QApplication::processEvents();
    EXPECT_EQ(In(pWindow, IDC_REPORT_ATTACK)->font().pixelSize(), nTemplatePixels);
    expectApart();
    dlg.DestroyWindow();
}

TEST_F(ReportDlgTest, TheReportIsSavedWithItsPicturesBesideIt)
{
    const std::string strImage =
        WriteImage("image.bmp", 64, 32, [](int x, int y) { return Noise(x, y, 3); });
    m_dlg.m_workbench.SetKey(3, 6, 151);
    m_dlg.m_workbench.SetArithmetic(Fixed8);
    m_files.AddAnswer(strImage);
    Click(m_dlg, IDC_OPEN_IMAGE);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);

    CReportDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    const std::string strReport = m_dir.File("report.md");
    m_files.AddAnswer(strReport);
    Click(dlg, IDC_REPORT_SAVE);
    const FileDialogRequest& request = m_files.m_requests.back();
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.strDefExt, "md");
    EXPECT_NE(request.dwFlags & OFN_OVERWRITEPROMPT, 0u);

    const std::string strText = ReadText(strReport);
    EXPECT_NE(strText.find("# 密码分析报告"), std::string::npos);
    EXPECT_NE(strText.find(m_dlg.m_workbench.GetKeyInfo()), std::string::npos);
    EXPECT_NE(strText.find("![原图](report-plain.png)"), std::string::npos);
    EXPECT_NE(strText.find("![密图](report-cipher.png)"), std::string::npos);
    EXPECT_NE(strText.find("掩模图像：无"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("report-mask.png")));
    // The images at their own size, pixel for pixel.
    for (const auto& [lpszName, pImage] :
         {std::pair{"report-plain.png", &m_dlg.m_workbench.m_dibPlain},
          std::pair{"report-cipher.png", &m_dlg.m_workbench.m_dibCipher}})
    {
        CDib saved;
        ASSERT_TRUE(saved.Load(m_dir.File(lpszName))) << lpszName;
        EXPECT_EQ(saved.m_nWidth, 64);
        EXPECT_EQ(saved.m_nHeight, 32);
        ASSERT_EQ(saved.m_nImageBytes, pImage->m_nImageBytes);
        EXPECT_TRUE(
            std::equal(saved.m_lpBits, saved.m_lpBits + saved.m_nImageBytes, pImage->m_lpBits))
            << lpszName;
    }
    // The metrics figure is the one vorn-cli draws of these two files.
    const std::string strCommand = "cd '" + m_dir.Path().string() +
                                   "' && '" HELT_VORN_CLI
                                   "' key 3 6 151 mode fixed8 metrics report-plain.png "
                                   "report-cipher.png --svg cli.svg >/dev/null";
    ASSERT_EQ(std::system(strCommand.c_str()), 0);
    EXPECT_EQ(ReadText(m_dir.File("report-metrics.svg")), ReadText(m_dir.File("cli.svg")));
    // The pictures are PNG files, the histograms and the figure among them.
    for (const char* lpszName :
         {"report-plain.png", "report-cipher.png", "report-histogram-plain.png",
          "report-histogram-cipher.png", "report-metrics.png"})
    {
        const std::vector<unsigned char> bytes = ReadFileBytes(m_dir.File(lpszName));
        const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(bytes.size() > 8 &&
                    std::equal(signature.begin(), signature.end(), bytes.begin()))
            << lpszName;
    }
    // The figures the dialog shows, in their table.
    const ReportFigures& figures = dlg.m_figures;
    ASSERT_FALSE(figures.values[kFigEntropy][0].empty());
    EXPECT_NE(strText.find("| 熵（比特/像素） | " + figures.values[kFigEntropy][0] + " | " +
                           figures.values[kFigEntropy][1] + " | "),
              std::string::npos);
    EXPECT_NE(strText.find("| NPCR | " + figures.values[kFigNpcr][0] + " |  | "),
              std::string::npos);
    EXPECT_NE(strText.find(kNoDiffusion), std::string::npos);

    // It says where it saved, and the wait cursor is gone again.
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].strText, "报告已保存为“" + strReport + "”，它的图片在同一文件夹“" +
                                              m_dir.Path().string() + "”中。");
    EXPECT_EQ(m_boxes.Boxes()[0].nType, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    m_boxes.Clear();

    // A name ending in .txt gets plain text.
    m_files.AddAnswer(m_dir.File("report.TXT"));
    Click(dlg, IDC_REPORT_SAVE);
    m_boxes.Clear();
    const std::string strPlain = ReadText(m_dir.File("report.TXT"));
    EXPECT_EQ(strPlain.find("# "), std::string::npos);
    EXPECT_NE(strPlain.find("原图：report-plain.png"), std::string::npos);
    EXPECT_NE(strPlain.find("  UACI：" + figures.values[kFigUaci][0] + '\n'), std::string::npos);

    // Cancelled: nothing written.
    m_files.AddAnswer(std::nullopt);
    Click(dlg, IDC_REPORT_SAVE);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    dlg.DestroyWindow();
}

TEST_F(ReportDlgTest, AFailedSaveKeepsTheOldFileAndAnUnwritablePathIsRefusedWithAMessage)
{
    CReportDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    const std::string strReport = m_dir.File("old.md");
    WriteFileText(strReport, "the old report");

    platform::FailFileWrite(1);
    m_files.AddAnswer(strReport);
    Click(dlg, IDC_REPORT_SAVE);
    platform::ResetFileFaults();
    EXPECT_EQ(ReadText(strReport), "the old report");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].strText, "写入文件“" + strReport + "”时发生错误！");
    EXPECT_EQ(m_boxes.Boxes()[0].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_boxes.Boxes()[0].pOwner, WidgetOf(dlg));

    dlg.DestroyWindow();

    // A folder that is not there: refused with the system's reason, whether the
    // first file is a picture or the report itself.
    const std::string strNowhere = m_dir.File("no-such-folder/report.md");
    for (const bool bPictures : {false, true})
    {
        SCOPED_TRACE(bPictures);
        if (bPictures)
        {
            m_files.AddAnswer(
                WriteImage("image.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 4); }));
            Click(m_dlg, IDC_OPEN_IMAGE);
        }
        m_boxes.Clear();
        CReportDlg again(m_dlg.m_workbench, m_dlg.m_report);
        ASSERT_TRUE(again.Create());
        m_files.AddAnswer(strNowhere);
        Click(again, IDC_REPORT_SAVE);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const std::string strFile =
            bPictures ? m_dir.File("no-such-folder/report-plain.png") : strNowhere;
        EXPECT_EQ(m_boxes.Boxes()[0].strText,
                  "无法创建文件“" + strFile + "”：" + std::strerror(ENOENT));
        again.DestroyWindow();
    }
}

TEST_F(ReportDlgTest, TheSearchFindsTheDemoKeyAndUsingItDecryptsTheSecondImageCompletely)
{
    const std::string strSamples = std::string(HELT_SOURCE_DIR) + "/samples/";
    CCipherWorkbench& wb = m_dlg.m_workbench;
    const std::string strDemoKey = "Alpha=3，Beta=6，x0=151，IEEE浮点运算";
    // The second image's cipher, made with the demo's key, saved for the search
    // that has nothing else.
    wb.SetKey(3, 6, 151);
    m_files.AddAnswer(strSamples + "waves.bmp");
    Click(m_dlg, IDC_OPEN_IMAGE);
    const std::vector<BYTE> waves(wb.m_dibPlain.m_lpBits,
                                  wb.m_dibPlain.m_lpBits + wb.m_dibPlain.m_nImageBytes);
    Click(m_dlg, IDC_ENCRYPT_IMAGE);
    const std::string strCipher = m_dir.File("second-cipher.bmp");
    m_files.AddAnswer(strCipher);
    Click(m_dlg, IDC_SAVE_IMAGE);

    struct Case
    {
        const char* lpszWay;
        std::function<void()> prepare;
        const char* lpszSearch;
        const char* lpszPair; // the pair the attack names, then whether it is held
    };
    const std::string strStale = "现在的原图与密图已不是这一对";
    const Case cases[] = {
        {"the second image encrypted and analysed",
         [&]
         {
             wb.SetKey(3, 6, 151);
             m_files.AddAnswer(strSamples + "waves.bmp");
             Click(m_dlg, IDC_OPEN_IMAGE);
             Click(m_dlg, IDC_ENCRYPT_IMAGE);
             Click(m_dlg, IDC_ANALYSE);
         },
         "已知明文", "分析的一对（256 × 256，8 位）：原图 waves.bmp，\n密图（本程序加密所得）。"},
        // A pair analysed under another key, then the second cipher image
        // opened: a key from that pair would not decrypt it.
        {"another pair analysed under another key, then the second cipher image opened",
         [&]
         {
             wb.SetKey(7, 6, 133);
             m_files.AddAnswer(strSamples + "shapes.bmp");
             Click(m_dlg, IDC_OPEN_IMAGE);
             Click(m_dlg, IDC_ENCRYPT_IMAGE);
             Click(m_dlg, IDC_ANALYSE);
             m_files.AddAnswer(strCipher);
             Click(m_dlg, IDC_OPEN_IMAGE);
         },
         "只有密图", "分析的一对（256 × 256，8 位）：原图 shapes.bmp，\n"},
        {"the second cipher image alone",
         [&]
         {
             m_dlg.m_report = {};
             m_files.AddAnswer(strCipher);
             Click(m_dlg, IDC_OPEN_IMAGE);
         },
         "只有密图", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        c.prepare();
        // Another key, and Fixed8, so that the found key must change both.
        wb.SetKey(5, 2, 7);
        wb.SetArithmetic(Fixed8);
        std::string strFound, strPair;
        bool bUseEnabledBefore = true;
        ASSERT_TRUE(OnReport(
            [&](QWidget* pWindow)
            {
                strPair = TextOf(pWindow, IDC_REPORT_PAIR);
                bUseEnabledBefore = In(pWindow, IDC_REPORT_USE_KEY)->isEnabled();
                QTest::mouseClick(In<QPushButton>(pWindow, IDC_REPORT_SEARCH), Qt::LeftButton);
                strFound = TextOf(pWindow, IDC_REPORT_FOUND);
                ASSERT_TRUE(In(pWindow, IDC_REPORT_USE_KEY)->isEnabled());
                QTest::mouseClick(In<QPushButton>(pWindow, IDC_REPORT_USE_KEY), Qt::LeftButton);
            }));
        EXPECT_FALSE(bUseEnabledBefore);
        EXPECT_EQ(strFound.rfind(c.lpszSearch, 0), 0u) << strFound;
        EXPECT_EQ(strPair.rfind(c.lpszPair, 0), 0u) << strPair;
        // Stale exactly when the search could not use the analysed pair.
        EXPECT_EQ(strPair.find(strStale) != std::string::npos,
                  *c.lpszPair != '\0' && std::string(c.lpszSearch) == "只有密图")
            << strPair;
        EXPECT_NE(strFound.find(strDemoKey), std::string::npos) << strFound;
        // The cipher image alone: why the best stands out, as vorn-cli says it.
        if (std::string(c.lpszSearch) == "只有密图")
        {
            EXPECT_NE(strFound.find("\n原因：其次的密钥在 "), std::string::npos) << strFound;
            EXPECT_NE(strFound.find(" 倍（"), std::string::npos) << strFound;
        }
        // The key line as the key and mode dialogs leave it, the stream anew.
        EXPECT_EQ(KeyLine(), "VORN密钥信息：" + strDemoKey);
        EXPECT_EQ(wb.m_stream.m_lpChaos[0], 151);

        Click(m_dlg, IDC_DECRYPT_IMAGE);
        ASSERT_EQ(wb.m_dibPlain.m_nImageBytes, waves.size());
        EXPECT_TRUE(std::equal(waves.begin(), waves.end(), wb.m_dibPlain.m_lpBits));
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(ReportDlgTest, NoKeyToUseWhenNoneStandsOut)
{
    // Bytes of a random generator: no key decrypts them into anything smooth.
    std::mt19937 random(5);
    m_files.AddAnswer(
        WriteImage("noise.bmp", 128, 128, [&](int, int) { return static_cast<BYTE>(random()); }));
    Click(m_dlg, IDC_OPEN_IMAGE);
    const std::string strStart = KeyLine();
    ASSERT_TRUE(OnReport(
        [](QWidget* pWindow)
        {
            QTest::mouseClick(In<QPushButton>(pWindow, IDC_REPORT_SEARCH), Qt::LeftButton);
            EXPECT_NE(TextOf(pWindow, IDC_REPORT_FOUND).find("结论：没有突出的密钥"),
                      std::string::npos);
            EXPECT_FALSE(In(pWindow, IDC_REPORT_USE_KEY)->isEnabled());
        }));
    EXPECT_EQ(KeyLine(), strStart);
}
