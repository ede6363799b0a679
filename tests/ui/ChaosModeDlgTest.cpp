// SPDX-License-Identifier: MIT
// The arithmetic dialog through its real widgets: dialog 129 opens on the
// arithmetic it is given, hands back the checked button on OK, and reads
// nothing when it is cancelled.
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

TEST(ChaosModeDlgTest, OkHandsBackTheCheckedButtonAndCancellingReadsNothing)
{
    struct Case
    {
        const char* lpszWay;
        int nClick; // the radio button clicked first, 0 for none
        std::function<void(CChaosModeDlg&)> end;
        int nResult;
        int nMode; // given 1 (Ieee)
    };
    const auto ok = [](CChaosModeDlg& dlg) { Click(dlg, IDOK); };
    const Case cases[] = {
        {"OK without a change", 0, ok, IDOK, 1},
        {"8-bit, OK", IDC_MODE_FIXED8, ok, IDOK, 0},
        {"8-bit, then IEEE, OK", IDC_MODE_FIXED8,
         [](CChaosModeDlg& dlg)
         {
             Click(dlg, IDC_MODE_IEEE);
             Click(dlg, IDOK);
         },
         IDOK, 1},
        {"8-bit, Enter", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { PressKey(dlg, Qt::Key_Return); },
         IDOK, 0},
        {"8-bit, 取消", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { Click(dlg, IDCANCEL); }, IDCANCEL,
         1},
        {"8-bit, Esc", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { PressKey(dlg, Qt::Key_Escape); },
         IDCANCEL, 1},
        {"8-bit, the close box", IDC_MODE_FIXED8,
         [](CChaosModeDlg& dlg) { WidgetOf(dlg)->close(); }, IDCANCEL, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        CChaosModeDlg dlg;
        dlg.m_nMode = 1;
        bool bExclusive = true;
        WhenModal(
            [&]
            {
                if (c.nClick != 0)
                {
                    Click(dlg, c.nClick);
                    bExclusive = Checked(dlg, IDC_MODE_FIXED8) != Checked(dlg, IDC_MODE_IEEE);
                }
                c.end(dlg);
            });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.m_nMode, c.nMode);
        EXPECT_TRUE(bExclusive);
    }
}
