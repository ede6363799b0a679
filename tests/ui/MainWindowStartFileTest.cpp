// SPDX-License-Identifier: MIT
// Files that reach the main window without its file dialog: the one named on
// the command line ("VORN FILE") and those dropped on the window. Each opens
// as a file chosen with "打开图象..." does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "platform/qt/WinAppQt.h"
#include "tests/support/BmpFile.h"

TEST(StartFile, IsTheFirstArgumentThatIsNoOption)
{
    struct Case
    {
        QStringList arguments;
        std::string strFile;
    };
    const Case cases[] = {
        {{"VORN"}, ""},
        {{"VORN", "a.bmp"}, "a.bmp"},
        {{"VORN", "a.bmp", "b.bmp"}, "a.bmp"},
        {{"VORN", "--unknown", "/tmp/a.bmp"}, "/tmp/a.bmp"},
        {{"VORN", "--", "-a.bmp"}, "-a.bmp"},
        {{"VORN", "-x"}, ""},
        {{"VORN", "图象.bmp"}, "图象.bmp"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(StartFileOf(c.arguments), c.strFile);
    }
}

class StartFileTest : public MainWindowTest
{
protected:
    // Drags the data over the window and drops it; true when the window took it.
    bool Drop(QMimeData& data)
    {
        QWidget* pWindow = WidgetOf(m_dlg);
        const QPoint pt(10, 10);
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWindow, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWindow, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }

    static BYTE Ramp(int x, int y) { return static_cast<BYTE>(x + 3 * y); }
};

TEST_F(StartFileTest, TheCommandLinesFileOpensOnceTheWindowShowsAsTheButtonWouldOpenIt)
{
    const std::string strImage = WriteImage("start.bmp", 40, 30, Ramp);
    m_dlg.m_strStartFile = strImage;
    Open();
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_nWidth, 40);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(m_dlg.m_workbench.m_dibPlain));
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_TRUE(m_files.m_requests.empty());

    // The same file through the button: the same images.
    CCipherDlg byButton;
    byButton.Create();
    m_files.AddAnswer(strImage);
    Click(byButton, IDC_OPEN_IMAGE);
    EXPECT_EQ(byButton.m_workbench.m_dibPlain.m_nImageBytes,
              m_dlg.m_workbench.m_dibPlain.m_nImageBytes);
    EXPECT_EQ(Stretched(byButton.m_workbench.m_dibPlain), Stretched(m_dlg.m_workbench.m_dibPlain));
    EXPECT_EQ(Stretched(byButton.m_workbench.m_dibCipher),
              Stretched(m_dlg.m_workbench.m_dibCipher));
    byButton.DestroyWindow();
}

TEST_F(StartFileTest, AStartFileThatIsNoImageGivesTheButtonsMessageAndLeavesTheWindowUsable)
{
    const std::string strText = m_dir.File("notes.bmp");
    std::ofstream(strText) << "not an image";
    m_dlg.m_strStartFile = strText;
    Open();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_TRUE(WidgetOf(m_dlg)->isVisible());

    // The button, given the same file, says the same.
    m_files.AddAnswer(strText);
    Click(m_dlg, IDC_OPEN_IMAGE);
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    EXPECT_EQ(m_boxes.Boxes()[1].strText, m_boxes.Boxes()[0].strText);
    EXPECT_EQ(m_boxes.Boxes()[1].nType, m_boxes.Boxes()[0].nType);

    m_files.AddAnswer(WriteImage("then.bmp", 16, 16, Ramp));
    Click(m_dlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_nWidth, 16);
}

TEST_F(StartFileTest, ADroppedFileOpensAndOtherDropsAreRefused)
{
    Open();
    QMimeData text;
    text.setText(QStringLiteral("a.bmp"));
    EXPECT_FALSE(Drop(text));
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.bmp"))});
    EXPECT_FALSE(Drop(remote));
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_lpBits, nullptr);

    const std::string strFirst = WriteImage("first.bmp", 24, 24, Ramp);
    const std::string strSecond = WriteImage("second.bmp", 32, 8, Ramp);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(strFirst)),
                   QUrl::fromLocalFile(QString::fromStdString(strSecond))});
    ASSERT_TRUE(Drop(files));
    // The first file of a drop opens, as one chosen in the dialog.
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_nWidth, 24);
    EXPECT_EQ(CheckedRadio(), IDC_SHOW_PLAIN);
    EXPECT_EQ(Area(), Stretched(m_dlg.m_workbench.m_dibPlain));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A colour image dropped or named at start gets the note the button's open gives.
TEST_F(StartFileTest, AColourImageDroppedOrNamedAtStartGetsTheColourNote)
{
    const std::string strColour = m_dir.File("colour.bmp");
    WriteFileBytes(strColour, MakeBmp(20, 10, 24, NoiseBytes(3)));
    m_dlg.m_strStartFile = strColour;
    Open();
    QApplication::processEvents();
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{ColourNoteText(24)});

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(strColour))});
    ASSERT_TRUE(Drop(files));
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>(2, ColourNoteText(24)));
    EXPECT_EQ(m_dlg.m_workbench.m_dibPlain.m_nBitCount, 24);
}
