// SPDX-License-Identifier: MIT
// The image viewer: its geometry without a window (zoom steps, fitting,
// the pixel under a point), then through its real widgets: the window
// menu's entry and a double click on the picture open it, keys 1-4 switch
// the image, Ctrl with +, - and the wheel steps the zoom, the pictures are
// drawn undistorted with every pixel sharp, and the status line reads the
// pixel under the cursor.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "SmallDialogSupport.h"
#include "image/PixelOffset.h"
#include "support/ViewerStatus.h"
#include "ui/CipherApp.h"
#include "ui/ViewerDlg.h"

namespace
{
const QString kViewerCaption = QStringLiteral("图象查看");

TEST(ViewerLayout, ZoomStepsGoByTheScaleEachGives)
{
    const std::vector<ViewerImage> large = {{0, 4000, 3000}};
    const std::vector<ViewerImage> small = {{0, 100, 50}};
    const CPoint view = {1000, 700};
    struct Case
    {
        const char* lpszWhat;
        const std::vector<ViewerImage>& images;
        ViewerZoom nFrom;
        bool bIn;
        ViewerZoom nTo;
    };
    const Case cases[] = {
        {"a large picture, in from Fit", large, ViewerZoom::Fit, true, ViewerZoom::One},
        {"in from 1:1", large, ViewerZoom::One, true, ViewerZoom::Two},
        {"in from 4:1", large, ViewerZoom::Four, true, ViewerZoom::Eight},
        {"in from 8:1: no further", large, ViewerZoom::Eight, true, ViewerZoom::Eight},
        {"out from 1:1 to Fit", large, ViewerZoom::One, false, ViewerZoom::Fit},
        {"out from Fit: no further", large, ViewerZoom::Fit, false, ViewerZoom::Fit},
        // Fit enlarges a small picture by 8 (a whole factor): nothing lies beyond it.
        {"a small picture, in from Fit", small, ViewerZoom::Fit, true, ViewerZoom::Fit},
        {"out from Fit", small, ViewerZoom::Fit, false, ViewerZoom::Four},
        {"in from 4:1", small, ViewerZoom::Four, true, ViewerZoom::Fit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWhat);
        EXPECT_EQ(NextZoom(c.nFrom, c.bIn, c.images, view), c.nTo);
    }
    // A 1-bit picture 2^30 wide may be fitted but not enlarged.
    EXPECT_FALSE(ZoomAllowed(ViewerZoom::Two, {{0, 1 << 30, 1}}));
    EXPECT_EQ(NextZoom(ViewerZoom::Fit, true, {{0, 1 << 30, 1}}, view), ViewerZoom::Fit);
}

TEST(ViewerLayout, PicturesKeepTheirAspectAndPointsFindTheirPixels)
{
    // 4000 x 3000 fitted into 1000 x 700: the height decides, 4 : 3 kept.
    ViewerLayout layout = LayOut({{0, 4000, 3000}}, ViewerZoom::Fit, {1000, 700});
    ASSERT_EQ(layout.pictures.size(), 1U);
    const CRect fitted = layout.pictures[0].rect;
    EXPECT_EQ(fitted.Height(), 700 - 2 * kViewerGap);
    EXPECT_EQ(fitted.Width(), 4000 * fitted.Height() / 3000);
    EXPECT_EQ(layout.cx, fitted.Width() + 2 * kViewerGap);
    // Its corners: shrunk by more than 4, each drawn pixel is the image pixel
    // under its centre, so the first and last drawn lie within 5 of the ends.
    auto hit = HitTest(layout, {fitted.right - 1, fitted.bottom - 1});
    ASSERT_TRUE(hit);
    EXPECT_GE(hit->x, 3995);
    EXPECT_LT(hit->x, 4000);
    EXPECT_GE(hit->y, 2995);
    EXPECT_LT(hit->y, 3000);
    hit = HitTest(layout, {fitted.left, fitted.top});
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->x, 5);
    EXPECT_LT(hit->y, 5);
    EXPECT_FALSE(HitTest(layout, {fitted.left - 1, fitted.top}));

    // Side by side at 2:1: each block of 2 x 2 is one pixel of its image.
    layout = LayOut({{1, 30, 20}, {3, 10, 40}}, ViewerZoom::Two, {100, 100});
    ASSERT_EQ(layout.pictures.size(), 2U);
    const CRect second = layout.pictures[1].rect;
    EXPECT_EQ(second.left, kViewerGap + 60 + kViewerGap);
    EXPECT_EQ(second.Width(), 20);
    EXPECT_EQ(second.Height(), 80);
    EXPECT_EQ(layout.pictures[0].rect.top, kViewerGap + 20); // centred in the row
    hit = HitTest(layout, {second.left + 5, second.top + 7});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->nSlot, 3);
    EXPECT_EQ(hit->x, 2);
    EXPECT_EQ(hit->y, 3);
    EXPECT_EQ(DrawingOrigin(layout, {500, 50}).x, (500 - layout.cx) / 2);
    EXPECT_EQ(DrawingOrigin(layout, {500, 50}).y, 0);
}

class ViewerDlgTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        m_app.m_pMainWnd = &m_dlg;
        // Non-square, and noise, so that every pixel differs from its neighbours.
        m_strImage =
            WriteImage("noise.bmp", 300, 200, [](int x, int y) { return Noise(x, y, 11); });
        m_files.AddAnswer(m_strImage);
        Click(m_dlg, IDC_OPEN_IMAGE);
        Click(m_dlg, IDC_ENCRYPT_IMAGE);
    }

    // What the view shows, and where its drawing starts in it.
    static QImage Shown(QAbstractScrollArea* pView)
    {
        return pView->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Checks that every pixel of the image's picture that shows in the view
    // is its own pixel's grey, as nearest-neighbour stretching at the
    // layout's scale gives.
    static void ExpectPixelSharp(CViewerDlg& dlg, const CDib& dib)
    {
        auto* pView = Control<QAbstractScrollArea>(dlg, IDC_VIEWER_VIEW);
        ASSERT_NE(pView, nullptr);
        const QImage shown = Shown(pView);
        ASSERT_EQ(dlg.m_layout.pictures.size(), 1U);
        const ViewerPicture& picture = dlg.m_layout.pictures[0];
        const CPoint origin = DrawingOrigin(dlg.m_layout, dlg.m_view.GetVisibleSize());
        const CPoint scroll = dlg.m_view.GetScrollPosition();
        int nChecked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
            {
                const CPoint pt = {x + scroll.x - origin.x, y + scroll.y - origin.y};
                const std::optional<ViewerHit> hit = HitTest(dlg.m_layout, pt);
                if (!hit)
                    continue;
                const BYTE nGrey = dib.m_lpBits[PixelByteOffset(dib, hit->x, hit->y)];
                ASSERT_EQ(shown.pixel(x, y), qRgb(nGrey, nGrey, nGrey))
                    << "at " << x << ", " << y << " (pixel " << hit->x << ", " << hit->y << ")";
                ++nChecked;
            }
        // The whole picture, or the view full of it.
        EXPECT_GE(nChecked, std::min<int>(picture.rect.Width() * picture.rect.Height(),
                                          (shown.width() - 2 * kViewerGap) *
                                              (shown.height() - 2 * kViewerGap)));
    }

    // The cursor moved over the view to a point of it (the offscreen platform
    // moves no cursor of its own).
    static void MoveMouse(QAbstractScrollArea* pView, QPoint pt)
    {
        QMouseEvent event(QEvent::MouseMove, pt, pView->viewport()->mapToGlobal(pt), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pView->viewport(), &event);
    }

    // What the status line reads, at 2:1, for each pixel of a grid near the
    // picture's top-left corner, with the byte index of the pixel.
    std::vector<std::pair<std::int64_t, StatusReading>> ReadGrid()
    {
        CViewerDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
        EXPECT_TRUE(dlg.Create());
        QApplication::processEvents();
        Click(dlg, IDC_VIEWER_TWO);
        auto* pView = Control<QAbstractScrollArea>(dlg, IDC_VIEWER_VIEW);
        const CPoint origin = DrawingOrigin(dlg.m_layout, dlg.m_view.GetVisibleSize());
        const CPoint scroll = dlg.m_view.GetScrollPosition();
        const CRect rect = dlg.m_layout.pictures.at(0).rect;
        std::vector<std::pair<std::int64_t, StatusReading>> readings;
        for (const int y : {0, 3, 10, 17, 24})
            for (const int x : {0, 1, 7, 13, 25, 31, 40})
            {
                MoveMouse(pView, QPoint(origin.x + rect.left + 2 * x + 1 - scroll.x,
                                        origin.y + rect.top + 2 * y + 1 - scroll.y));
                const std::string strStatus =
                    Control<QLabel>(dlg, IDC_VIEWER_STATUS)->text().toStdString();
                readings.emplace_back(PixelByteOffset(m_dlg.m_workbench.m_dibPlain, x, y),
                                      ReadStatus(strStatus));
            }
        dlg.DestroyWindow();
        return readings;
    }

    CCipherApp m_app;
    std::string m_strImage;
};

struct CQuietHost : CWorkbenchHost
{
    void RefreshControls() override {}
    void RedrawImage() override {}
    void ReportOutOfMemory() override {}
};
} // namespace

TEST_F(ViewerDlgTest, TheWindowMenuAndADoubleClickOnThePictureOpenIt)
{
    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->m_items[2].strText, "查看图象(&V)...");
    const QPoint ptPicture(m_dlg.m_ptImage.x + 128, m_dlg.m_ptImage.y + 128);
    struct Case
    {
        const char* lpszWay;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the window menu's command", [this] { m_dlg.SendMessage(WM_SYSCOMMAND, IDM_VIEWERBOX); }},
        {"a double click on the picture",
         [&] { QTest::mouseDClick(WidgetOf(m_dlg), Qt::LeftButton, {}, ptPicture); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        bool bSeen = false;
        WhenWindowOpens(kViewerCaption,
                        [&](QWidget* pWindow)
                        {
                            bSeen = true;
                            EXPECT_FALSE(WidgetOf(m_dlg)->isEnabled());
                            // Resizable and maximisable.
                            EXPECT_NE(pWindow->minimumSize(), pWindow->maximumSize());
                            EXPECT_TRUE(pWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
                            QTest::keyClick(pWindow, Qt::Key_Escape);
                        });
        c.open();
        EXPECT_TRUE(bSeen);
        EXPECT_TRUE(WidgetOf(m_dlg)->isEnabled());
    }
    // A double click beside the picture opens nothing.
    bool bOpened = false;
    WhenWindowOpens(kViewerCaption,
                    [&](QWidget* pWindow)
                    {
                        bOpened = true;
                        QTest::keyClick(pWindow, Qt::Key_Escape);
                    });
    QTest::mouseDClick(WidgetOf(m_dlg), Qt::LeftButton, {},
                       QPoint(m_dlg.m_ptImage.x + 300, m_dlg.m_ptImage.y + 128));
    QApplication::processEvents();
    EXPECT_FALSE(bOpened);
}

TEST_F(ViewerDlgTest, KeysSwitchTheImageAndStepTheZoom)
{
    Click(m_dlg, IDC_ANALYSE);
    CViewerDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    WidgetOf(dlg)->resize(700, 450);
    QApplication::processEvents();
    auto* pView = Control<QAbstractScrollArea>(dlg, IDC_VIEWER_VIEW);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->hasFocus());
    // The main window showed the mask; nothing was broken.
    EXPECT_EQ(dlg.m_nShow, 2);
    EXPECT_FALSE(Control(dlg, IDC_VIEWER_BROKEN)->isEnabled());
    struct Key
    {
        Qt::Key nKey;
        int nShow;
        int nRadio;
    };
    const Key keys[] = {{Qt::Key_2, 1, IDC_VIEWER_CIPHER},
                        {Qt::Key_4, 1, IDC_VIEWER_CIPHER}, // no broken image: no change
                        {Qt::Key_1, 0, IDC_VIEWER_PLAIN},
                        {Qt::Key_3, 2, IDC_VIEWER_MASK},
                        {Qt::Key_S, kViewerSideBySide, IDC_VIEWER_SIDE}};
    for (const Key& key : keys)
    {
        SCOPED_TRACE(key.nKey);
        QTest::keyClick(pView, key.nKey);
        EXPECT_EQ(dlg.m_nShow, key.nShow);
        EXPECT_TRUE(Control<QRadioButton>(dlg, key.nRadio)->isChecked());
    }
    EXPECT_EQ(dlg.m_layout.pictures.size(), 3U); // side by side: plain, cipher, mask

    QTest::keyClick(pView, Qt::Key_2);
    struct Step
    {
        const char* lpszWhat;
        std::function<void()> press;
        ViewerZoom nZoom;
        int nRadio;
    };
    const auto wheel = [pView](int nDelta)
    {
        const QPointF pt(50, 50);
        QWheelEvent event(pt, pView->viewport()->mapToGlobal(pt), {}, {0, nDelta}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pView->viewport(), &event);
    };
    // 300 x 200 in a view of 700 x about 400: Fit is 1:1 here.
    const Step steps[] = {
        {"Ctrl++", [&] { QTest::keyClick(pView, Qt::Key_Plus, Qt::ControlModifier); },
         ViewerZoom::Two, IDC_VIEWER_TWO},
        {"Ctrl+=", [&] { QTest::keyClick(pView, Qt::Key_Equal, Qt::ControlModifier); },
         ViewerZoom::Four, IDC_VIEWER_FOUR},
        {"Ctrl+wheel away", [&] { wheel(120); }, ViewerZoom::Eight, IDC_VIEWER_EIGHT},
        {"Ctrl+wheel towards", [&] { wheel(-120); }, ViewerZoom::Four, IDC_VIEWER_FOUR},
        {"Ctrl+-", [&] { QTest::keyClick(pView, Qt::Key_Minus, Qt::ControlModifier); },
         ViewerZoom::Two, IDC_VIEWER_TWO},
        // F, like 1-4 and S, without Alt.
        {"F", [&] { QTest::keyClick(pView, Qt::Key_F); }, ViewerZoom::Fit, IDC_VIEWER_FIT},
        {"the 4:1 button", [&] { Click(dlg, IDC_VIEWER_FOUR); }, ViewerZoom::Four, IDC_VIEWER_FOUR},
        {"Ctrl+0", [&] { QTest::keyClick(pView, Qt::Key_0, Qt::ControlModifier); }, ViewerZoom::Fit,
         IDC_VIEWER_FIT},
        {"the 8:1 button", [&] { Click(dlg, IDC_VIEWER_EIGHT); }, ViewerZoom::Eight,
         IDC_VIEWER_EIGHT},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.lpszWhat);
        step.press();
        EXPECT_EQ(dlg.m_nZoom, static_cast<int>(step.nZoom));
        EXPECT_TRUE(Control<QRadioButton>(dlg, step.nRadio)->isChecked());
    }
    // At 8:1 the picture is 2400 x 1600 and scrolls.
    EXPECT_EQ(dlg.m_layout.cx, 2400 + 2 * kViewerGap);
    EXPECT_GT(pView->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(pView->verticalScrollBar()->maximum(), 0);
}

TEST_F(ViewerDlgTest, PicturesAreDrawnUndistortedAndPixelSharp)
{
    CViewerDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    WidgetOf(dlg)->resize(900, 700);
    QApplication::processEvents();
    const CDib& cipher = m_dlg.m_workbench.m_dibCipher;
    EXPECT_EQ(dlg.m_nShow, 1); // the main window showed the cipher image
    struct Case
    {
        int nRadio;
        ViewerZoom nZoom;
    };
    for (const Case c :
         {Case{IDC_VIEWER_ONE, ViewerZoom::One}, Case{IDC_VIEWER_TWO, ViewerZoom::Two},
          Case{IDC_VIEWER_FIT, ViewerZoom::Fit}})
    {
        SCOPED_TRACE(static_cast<int>(c.nZoom));
        Click(dlg, c.nRadio);
        ASSERT_EQ(dlg.m_nZoom, static_cast<int>(c.nZoom));
        const CRect rect = dlg.m_layout.pictures.at(0).rect;
        // 3 : 2, to the pixel.
        EXPECT_EQ(rect.Width() * 2, rect.Height() * 3);
        ExpectPixelSharp(dlg, cipher);
    }
    // Scrolled to the far corner at 4:1, the pixels are still the image's.
    Click(dlg, IDC_VIEWER_FOUR);
    dlg.m_view.ScrollToPosition({100000, 100000});
    QApplication::processEvents();
    EXPECT_GT(dlg.m_view.GetScrollPosition().x, 0);
    ExpectPixelSharp(dlg, cipher);
}

TEST_F(ViewerDlgTest, TheStatusLineReadsThePixelUnderTheCursor)
{
    CViewerDlg dlg(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(dlg.Create());
    QApplication::processEvents();
    auto* pView = Control<QAbstractScrollArea>(dlg, IDC_VIEWER_VIEW);
    auto* pStatus = Control<QLabel>(dlg, IDC_VIEWER_STATUS);
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(pStatus->text().toStdString(), "noise.bmp　300 × 200，8 位");

    Click(dlg, IDC_VIEWER_TWO);
    const CPoint origin = DrawingOrigin(dlg.m_layout, dlg.m_view.GetVisibleSize());
    const CRect rect = dlg.m_layout.pictures.at(0).rect;
    // Pixel (25, 10) lies under view point (rect + 2 * (25, 10) + 1) at 2:1.
    const QPoint pt(origin.x + rect.left + 51 - dlg.m_view.GetScrollPosition().x,
                    origin.y + rect.top + 21 - dlg.m_view.GetScrollPosition().y);
    MoveMouse(pView, pt);
    const CCipherWorkbench& wb = m_dlg.m_workbench;
    const std::int64_t nIndex = PixelByteOffset(wb.m_dibPlain, 25, 10);
    EXPECT_EQ(nIndex, (199 - 10) * 300 + 25);
    EXPECT_EQ(pStatus->text().toStdString(), ExpectedPixelStatus(wb, "noise.bmp", 25, 10));
    // The cipher byte is the plain byte rotated right by the rotation shown.
    BYTE nRotation = 0;
    ASSERT_TRUE(wb.RotationAt(static_cast<LONG>(nIndex), nRotation));
    const BYTE nPlain = wb.m_dibPlain.m_lpBits[nIndex];
    EXPECT_EQ(wb.m_dibCipher.m_lpBits[nIndex],
              static_cast<BYTE>((nPlain >> nRotation) | (nPlain << ((8 - nRotation) & 7))));

    // Off the picture, the line names the image alone again.
    MoveMouse(pView, QPoint(1, 1));
    EXPECT_EQ(pStatus->text().toStdString(), "noise.bmp　300 × 200，8 位");
}

// A lab from files: the cipher image comes from elsewhere, made with a key
// the window does not hold. The status line names no rotation before the
// analysis and the mask's after it, which turns the plain byte it prints
// into the cipher byte it prints wherever the grid samples, where the key
// held would not.
TEST_F(ViewerDlgTest, InALabFromFilesTheRotationIsTheMasksOfThePair)
{
    const std::string strCipher = m_dir.File("cipher.bmp");
    {
        CQuietHost host;
        CCipherWorkbench other(host);
        ASSERT_TRUE(other.Initialize());
        other.SetArithmetic(Fixed8);
        other.SetKey(5, 2, 77);
        other.OpenImage(m_strImage);
        other.EncryptImage();
        other.SelectImage(ShowImage::Cipher);
        other.SaveImage(strCipher);
    }
    CCipherWorkbench& wb = m_dlg.m_workbench;
    m_dlg.m_workbench.SetKey(3, 6, 151);
    m_files.AddAnswer(strCipher);
    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    ASSERT_EQ(wb.GetCipherImagePath(), strCipher);
    for (const auto& [nIndex, reading] : ReadGrid())
    {
        EXPECT_EQ(reading.nPlain, wb.m_dibPlain.m_lpBits[nIndex]) << nIndex;
        EXPECT_EQ(reading.nCipher, wb.m_dibCipher.m_lpBits[nIndex]) << nIndex;
        EXPECT_EQ(reading.strSource, "") << nIndex;
    }

    Click(m_dlg, IDC_ANALYSE);
    int nKeyWouldDiffer = 0;
    for (const auto& [nIndex, reading] : ReadGrid())
    {
        ASSERT_EQ(reading.strSource, "掩模") << nIndex;
        const auto nPlain = static_cast<BYTE>(reading.nPlain);
        const auto nRotation = static_cast<BYTE>(reading.nRotation);
        EXPECT_EQ(reading.nCipher,
                  static_cast<BYTE>(nPlain >> nRotation | nPlain << ((8 - nRotation) & 7)))
            << nIndex;
        BYTE nKeys = 0;
        ASSERT_TRUE(wb.RotationAt(static_cast<LONG>(nIndex), nKeys));
        nKeyWouldDiffer += nKeys != nRotation ? 1 : 0;
    }
    EXPECT_GT(nKeyWouldDiffer, 0);
}
