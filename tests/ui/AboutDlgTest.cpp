// SPDX-License-Identifier: MIT
// The About box through its real widgets: dialog 100 with the program's icon
// and version line, and every way of closing it.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "SmallDialogSupport.h"
#include "ui/AboutDlg.h"

TEST(AboutDlgTest, Dialog100ShowsTheIconAndTheVersionWithTheFocusOnOk)
{
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QApplication::processEvents();
    QWidget* pWindow = WidgetOf(dlg);
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("关于 HELT"));
    EXPECT_EQ(pWindow->size(), MapDialogRect(dlg.BaseUnits(), 0, 0, 235, 55).size());
    auto* pIcon = qobject_cast<QLabel*>(ControlAt(dlg, 0));
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(pIcon->pixmap().isNull());
    auto* pVersion = qobject_cast<QLabel*>(ControlAt(dlg, 1));
    ASSERT_NE(pVersion, nullptr);
    EXPECT_EQ(pVersion->text(), QStringLiteral("HELT 1.0 版"));
    EXPECT_EQ(DefaultPushButton(dlg), Control(dlg, IDOK));
    EXPECT_EQ(Control(dlg, IDOK)->property("text").toString(), QStringLiteral("确定"));
    EXPECT_EQ(FocusId(pWindow), IDOK);
    dlg.DestroyWindow();
}

TEST(AboutDlgTest, ClosesWithOkEnterEscAndTheCloseBox)
{
    struct Case
    {
        const char* lpszWay;
        std::function<void(CAboutDlg&)> end;
        int nResult;
    };
    const Case cases[] = {
        {"确定", [](CAboutDlg& dlg) { Click(dlg, IDOK); }, IDOK},
        {"Enter", [](CAboutDlg& dlg) { PressKey(dlg, Qt::Key_Return); }, IDOK},
        {"Esc", [](CAboutDlg& dlg) { PressKey(dlg, Qt::Key_Escape); }, IDCANCEL},
        {"the close box", [](CAboutDlg& dlg) { WidgetOf(dlg)->close(); }, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        CAboutDlg dlg;
        WhenModal([&] { c.end(dlg); });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
    }
}
