// SPDX-License-Identifier: MIT
// The About box through its real widgets: dialog 100 with the program's icon
// and version line (dialogs/AboutDlgEndingTest.cpp closes it every way, here
// and on the null back end).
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
