// SPDX-License-Identifier: MIT
// The arithmetic dialog through its real widgets: dialog 129 opens on the
// arithmetic it is given (dialogs/ChaosModeDlgChoiceTest.cpp reads the
// choice back, here and on the null back end).
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "SmallDialogSupport.h"
#include "ui/ChaosModeDlg.h"

namespace
{
bool Checked(const CDialog& dlg, int nID)
{
    return Control<QRadioButton>(dlg, nID)->isChecked();
}
} // namespace

TEST(ChaosModeDlgTest, Dialog129OpensOnTheCurrentArithmeticWithTheFocusOnOk)
{
    for (const int nMode : {0, 1})
    {
        SCOPED_TRACE(nMode);
        CChaosModeDlg dlg;
        dlg.m_nMode = nMode;
        ASSERT_TRUE(dlg.Create());
        QApplication::processEvents();
        QWidget* pWindow = WidgetOf(dlg);
        EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("选择数字化混沌迭代运算方式"));
        EXPECT_EQ(pWindow->font(), DialogFont("宋体", 9));
        EXPECT_EQ(pWindow->size(), MapDialogRect(dlg.BaseUnits(), 0, 0, 161, 67).size());
        EXPECT_EQ(dlg.GetDlgItem(IDC_MODE_FIXED8)->GetWindowText(), "8-bit定点运算");
        EXPECT_EQ(dlg.GetDlgItem(IDC_MODE_IEEE)->GetWindowText(), "IEEE浮点运算");
        EXPECT_EQ(DefaultPushButton(dlg), Control(dlg, IDOK));
        EXPECT_EQ(Checked(dlg, IDC_MODE_FIXED8), nMode == 0);
        EXPECT_EQ(Checked(dlg, IDC_MODE_IEEE), nMode == 1);

        // Neither radio button is a tab stop: Tab runs between OK and Cancel.
        EXPECT_EQ(FocusId(pWindow), IDOK);
        PressKey(dlg, Qt::Key_Tab);
        EXPECT_EQ(FocusId(pWindow), IDCANCEL);
        PressKey(dlg, Qt::Key_Tab);
        EXPECT_EQ(FocusId(pWindow), IDOK);
        dlg.DestroyWindow();
    }
}
