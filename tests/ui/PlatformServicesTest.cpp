// SPDX-License-Identifier: MIT
// The services under the dialogs: image drawing, file dialog requests and
// filters, Qt's message boxes and the window menu.
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <array>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/qt/DrawDibQt.h"
#include "platform/qt/FileDialogQt.h"
#include "platform/qt/MessageBoxQt.h"
#include "tests/support/BmpFile.h"

namespace
{
QRgb Grey(int n)
{
    return qRgb(n, n, n);
}

const std::array<RGBQUAD, 4> kPalette = {
    {{0, 0, 0, 0}, {85, 85, 85, 0}, {170, 170, 170, 0}, {255, 255, 255, 0}}};
} // namespace

TEST(DrawDib, SamplesEachBitDepthFromThePaletteAndThePixelArray)
{
    // Two pixels wide, two rows high, bottom row first: the top row shows
    // palette entries 1 and 2 (or their colours), the bottom row 3 and 0.
    struct Case
    {
        WORD nBitCount;
        std::vector<BYTE> bits;
    };
    const Case cases[] = {
        {1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}}, // 1 bit: entries 1,0 / 0,1
        {2, {0xC0, 0, 0, 0, 0x60, 0, 0, 0}},
        {4, {0x30, 0, 0, 0, 0x12, 0, 0, 0}},
        {8, {3, 0, 0, 0, 1, 2, 0, 0}},
        {24, {255, 255, 255, 0, 0, 0, 0, 0, 85, 85, 85, 170, 170, 170, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBitCount);
        const BITMAPINFOHEADER header = InfoHeader(2, 2, c.nBitCount);
        const DrawDibSource src{&header, kPalette.data(), c.nBitCount == 24 ? 0u : 4u,
                                c.bits.data(), c.bits.size()};
        const QImage picture = StretchDib(src, 4, 4);
        ASSERT_FALSE(picture.isNull());
        const bool b1 = c.nBitCount == 1;
        EXPECT_EQ(picture.pixel(0, 0), b1 ? Grey(0) : Grey(85)); // top left
        EXPECT_EQ(picture.pixel(3, 1), b1 ? Grey(85) : Grey(170));
        EXPECT_EQ(picture.pixel(1, 3), b1 ? Grey(85) : Grey(255)); // bottom left
        EXPECT_EQ(picture.pixel(2, 2), Grey(0));
    }
}

TEST(DrawDib, StretchesAndShrinksAndNeverReadsPastThePixelArray)
{
    // 512 x 512 shrunk and 100 x 50 stretched: each destination pixel takes
    // the source pixel under its centre; a top-down image is read top first.
    std::vector<BYTE> big(512 * 512);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>((i % 512) / 2); // grey follows the column
    std::array<RGBQUAD, 256> ramp{};
    for (int i = 0; i < 256; ++i)
        ramp[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    BITMAPINFOHEADER header = InfoHeader(512, -512, 8);
    QImage picture = StretchDib({&header, ramp.data(), 256, big.data(), big.size()}, 256, 256);
    EXPECT_EQ(picture.pixel(0, 0), Grey(0));
    EXPECT_EQ(picture.pixel(255, 7), Grey(255));
    EXPECT_EQ(picture.pixel(100, 200), Grey(100));

    std::vector<BYTE> small(100 * 50, 7);
    header = InfoHeader(100, 50, 8);
    picture = StretchDib({&header, ramp.data(), 256, small.data(), small.size()}, 256, 256);
    EXPECT_EQ(picture.pixel(255, 255), Grey(7));

    // The array holds only the bottom row: the rest is drawn black, unread.
    header = InfoHeader(100, 50, 8);
    picture = StretchDib({&header, ramp.data(), 256, small.data(), 100}, 256, 256);
    EXPECT_EQ(picture.pixel(128, 255), Grey(7));
    EXPECT_EQ(picture.pixel(128, 0), Grey(0));
    // An index beyond the palette is black; bad headers draw nothing.
    picture = StretchDib({&header, ramp.data(), 4, small.data(), small.size()}, 8, 8);
    EXPECT_EQ(picture.pixel(4, 4), Grey(0));
    header = InfoHeader(100, 50, 16);
    EXPECT_TRUE(StretchDib({&header, ramp.data(), 0, small.data(), small.size()}, 8, 8).isNull());
    header = InfoHeader(0, 50, 8);
    EXPECT_TRUE(StretchDib({&header, ramp.data(), 0, small.data(), small.size()}, 8, 8).isNull());
}

TEST(DrawDib, TheServiceDrawsIntoThePaintersRectangle)
{
    std::vector<BYTE> bits(8, 3); // two rows of 4 bytes
    const BITMAPINFOHEADER header = InfoHeader(2, 2, 8);
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    CQtDrawDibService service;
    EXPECT_TRUE(service.Draw(&painter, 5, 6, 4, 4, {&header, kPalette.data(), 4, bits.data(), 8}));
    EXPECT_FALSE(service.Draw(nullptr, 5, 6, 4, 4, {&header, kPalette.data(), 4, bits.data(), 4}));
    painter.end();
    EXPECT_EQ(target.pixel(5, 6), Grey(255));
    EXPECT_EQ(target.pixel(8, 9), Grey(255));
    EXPECT_EQ(target.pixel(9, 10), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 6), qRgb(255, 0, 0));
}

TEST(FileDialog, SplitsTheFilterIntoQtNameFilters)
{
    const auto filters = SplitFilter("Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*||");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(QtNameFilter(filters[0]), "Bmp Files(*.bmp) (*.bmp)");
    EXPECT_EQ(QtNameFilter(filters[1]), "All Files(*.*) (*)");
    EXPECT_EQ(QtNameFilter({"Pictures", "*.bmp;*.dib"}), "Pictures (*.bmp *.dib)");
    EXPECT_TRUE(SplitFilter("").empty());
    EXPECT_TRUE(SplitFilter("||").empty());
}

TEST(FileDialog, AnswersTheNextFileNameAndCancelYieldsNothing)
{
    CNextFileNameService files;
    SetFileDialogService(&files);
    files.AddAnswer("/tmp/a.bmp");
    files.AddAnswer(std::nullopt);

    CFileDialog open(TRUE, "bmp", nullptr, 0, "Bmp Files(*.bmp)|*.bmp||");
    open.m_ofn.lpstrInitialDir = ".";
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/tmp/a.bmp");
    CFileDialog save(FALSE, "bmp");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(save.GetPathName(), "");
    SetFileDialogService(nullptr);

    ASSERT_EQ(files.m_requests.size(), 2u);
    EXPECT_TRUE(files.m_requests[0].bOpen);
    EXPECT_EQ(files.m_requests[0].strInitialDir, ".");
    EXPECT_EQ(files.m_requests[0].strDefExt, "bmp");
    EXPECT_FALSE(files.m_requests[1].bOpen);
    EXPECT_EQ(files.m_requests[1].dwFlags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

// The folder a file dialog opens in follows the last file chosen in any open
// or save dialog while the program asks for the folder it asked for first
// (or none); a folder named otherwise is taken as named.
TEST(FileDialog, OpensInTheFolderOfTheLastFileChosen)
{
    struct Step
    {
        BOOL bOpen;
        const char* lpszAsked;
        std::optional<std::string> strAnswer;
        const char* lpszShown;
    };
    const Step steps[] = {
        {TRUE, ".", "/work/lab/plain.bmp", "."}, // nothing chosen yet
        {FALSE, ".", "/work/out/cipher.bmp", "/work/lab"},
        {TRUE, ".", std::nullopt, "/work/out"}, // a cancel keeps the folder
        {TRUE, nullptr, "/sample.bmp", "/work/out"},
        {TRUE, "/elsewhere", "bare.bmp", "/elsewhere"},
        {FALSE, ".", "C:\\lab\\broken.bmp", "/"}, // a bare name left it as it was
        {TRUE, ".", std::nullopt, "C:\\lab"},
    };
    CNextFileNameService files;
    SetFileDialogService(&files);
    for (const Step& step : steps)
    {
        files.AddAnswer(step.strAnswer);
        CFileDialog dlg(step.bOpen, "bmp");
        dlg.m_ofn.lpstrInitialDir = step.lpszAsked;
        dlg.DoModal();
    }
    // Installing a service starts afresh.
    SetFileDialogService(&files);
    CFileDialog dlg(TRUE, "bmp");
    dlg.m_ofn.lpstrInitialDir = ".";
    dlg.DoModal();
    SetFileDialogService(nullptr);

    ASSERT_EQ(files.m_requests.size(), std::size(steps) + 1);
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(files.m_requests[i].strInitialDir, steps[i].lpszShown) << "step " << i;
    EXPECT_EQ(files.m_requests.back().strInitialDir, ".");
}

TEST(QtMessageBox, ShowsCaptionIconAndTextAndDisablesItsOwner)
{
    struct Case
    {
        UINT nType;
        QMessageBox::Icon nIcon;
        int nButtons;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::NoIcon, 1},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, 1},
        {MB_OK | MB_ICONERROR, QMessageBox::Critical, 1},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, 2},
    };
    CQtMessageBoxService service;
    SetMessageBoxService(&service);
    QWidget owner;
    owner.show();
    for (const Case& c : cases)
    {
        QString strTitle, strText;
        QMessageBox::Icon nIcon = QMessageBox::NoIcon;
        int nButtons = 0;
        bool bOwnerDisabled = false;
        WhenModal(
            [&]
            {
                auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(pBox, nullptr);
                strTitle = pBox->windowTitle();
                strText = pBox->text();
                nIcon = pBox->icon();
                nButtons = static_cast<int>(pBox->buttons().size());
                bOwnerDisabled = !owner.isEnabled();
                pBox->buttons().front()->click();
            });
        PlatformMessageBox(&owner, "内存不足！！！", "", c.nType);
        EXPECT_EQ(strTitle, QStringLiteral("VORN"));
        EXPECT_EQ(strText, QStringLiteral("内存不足！！！"));
        EXPECT_EQ(nIcon, c.nIcon);
        EXPECT_EQ(nButtons, c.nButtons);
        EXPECT_TRUE(bOwnerDisabled);
        EXPECT_TRUE(owner.isEnabled());
    }
    SetMessageBoxService(nullptr);
}

TEST(WindowMenu, StartsWithClose)
{
    CMenu menu = CMenu::SystemMenuDefault();
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.m_items[0].nID, SC_CLOSE);
    EXPECT_EQ(menu.m_items[0].strText, "关闭(&C)\tAlt+F4");
}
