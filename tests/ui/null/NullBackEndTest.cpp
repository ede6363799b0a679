// SPDX-License-Identifier: MIT
// The null back end as a test bed: what it records of a dialog follows the
// dialog API's calls, a user's actions reach only what a user could reach,
// the script answers the window menu, and what no one drives is a fault.
// The services' scope puts back what it found.
#include <gtest/gtest.h>

#include "platform/null/NullWindow.h"
#include "ui/AboutDlg.h"
#include "ui/ChaosModeDlg.h"
#include "ui/SetKeyDlg.h"

using namespace platform::null;

TEST(NullBackEndTest, RecordsWhatTheDialogApiSetsAndActsOnlyWhereAUserCould)
{
    CChaosModeDlg dlg;
    dlg.m_nMode = 0;
    ASSERT_TRUE(dlg.Create());
    ASSERT_NE(Find(dlg), nullptr);
    EXPECT_EQ(dlg.GetWindowText(), "选择数字化混沌迭代运算方式");
    EXPECT_TRUE(Find(dlg)->bVisible);
    EXPECT_EQ(FocusId(dlg), IDOK); // the first tab stop
    CWnd* pIeee = dlg.GetDlgItem(IDC_MODE_IEEE);
    ASSERT_NE(pIeee, nullptr);
    EXPECT_EQ(dlg.GetDlgItem(12345), nullptr);

    // A click checks one radio button of the group and sends its command.
    EXPECT_TRUE(Click(dlg, IDC_MODE_IEEE));
    EXPECT_TRUE(pIeee->IsChecked());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_MODE_FIXED8)->IsChecked());
    EXPECT_EQ(FocusId(dlg), IDC_MODE_IEEE);
    // A disabled control takes no click; EnableWindow says what it was.
    EXPECT_FALSE(pIeee->EnableWindow(FALSE));
    EXPECT_TRUE(pIeee->EnableWindow(FALSE));
    EXPECT_FALSE(Click(dlg, IDC_MODE_IEEE));
    EXPECT_TRUE(pIeee->IsChecked());
    EXPECT_FALSE(pIeee->IsWindowEnabled());
    // Tab passes the disabled and the controls that are no tab stop.
    PressTab(dlg);
    EXPECT_EQ(FocusId(dlg), IDOK);
    PressTab(dlg);
    EXPECT_EQ(FocusId(dlg), IDCANCEL);
    // No text field here: typing goes nowhere.
    EXPECT_FALSE(Type(dlg, IDC_MODE_FIXED8, "x"));

    // Once the dialog is gone its handles are, and its controls' with it.
    const HWND hDlg = dlg.GetSafeHwnd();
    const HWND hIeee = pIeee->GetSafeHwnd();
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Find(WindowOf(hDlg)), nullptr);
    EXPECT_EQ(Find(WindowOf(hIeee)), nullptr);
}

TEST(NullBackEndTest, AnEditFieldKeepsItsLimitInCharactersAndSelectsOnTheKeyboard)
{
    CSetKeyDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(FocusId(dlg), IDC_ALPHA);
    EXPECT_TRUE(Control(dlg, IDC_ALPHA)->bSelectedAll);
    CWnd* pBeta = dlg.GetDlgItem(IDC_BETA);
    pBeta->LimitText(3);
    ASSERT_TRUE(Type(dlg, IDC_BETA, "密钥参数"));
    EXPECT_EQ(pBeta->GetWindowText(), "密钥参");
    EXPECT_FALSE(Control(dlg, IDC_BETA)->bSelectedAll);
    PressTab(dlg);
    EXPECT_EQ(FocusId(dlg), IDC_BETA);
    EXPECT_TRUE(Control(dlg, IDC_BETA)->bSelectedAll);
    dlg.DestroyWindow();
}

TEST(NullBackEndTest, TheScriptAnswersTheWindowMenuAndAModalDialogNobodyEndsIsAFault)
{
    CScript script;
    {
        // The window menu's 关闭, chosen from the script, closes the dialog.
        CAboutDlg dlg;
        script.m_menuAnswers.push_back(SC_CLOSE);
        WhenModal([&] { dlg.ShowSystemMenu({0, 0}); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(script.m_nMenusShown, 1);
        EXPECT_TRUE(TakeFaults().empty());
    }
    {
        CAboutDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        const std::vector<std::string> faults = TakeFaults();
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("关于 HELT"), std::string::npos);
    }
    // A question without an answer gets its first button, and is a fault;
    // an OK box needs none.
    EXPECT_EQ(AfxMessageBox("?", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("!"), IDOK);
    EXPECT_EQ(TakeFaults().size(), 1u);
    script.m_boxAnswers = {IDNO};
    EXPECT_EQ(AfxMessageBox("?", MB_YESNO), IDNO);
    ASSERT_EQ(script.m_boxes.size(), 3u);
    EXPECT_EQ(script.m_boxes[1].strCaption, "VORN");
    EXPECT_EQ(script.m_boxes[1].Icon(), MB_ICONEXCLAMATION);
}

TEST(NullBackEndTest, AServiceScopePutsBackTheServicesItFound)
{
    CMessageBoxService* pBefore = SetMessageBoxService(nullptr);
    SetMessageBoxService(pBefore);
    {
        CScript outer;
        {
            CScript inner;
            inner.m_fileAnswers.push_back("inner.bmp");
            CFileDialog open(TRUE);
            ASSERT_EQ(open.DoModal(), IDOK);
            EXPECT_EQ(open.GetPathName(), "inner.bmp");
            AfxMessageBox("inner");
            EXPECT_EQ(inner.m_boxes.size(), 1u);
        }
        AfxMessageBox("outer");
        EXPECT_EQ(outer.m_boxes.size(), 1u);
        EXPECT_EQ(CScript::Current(), &outer);
        CFileDialog open(TRUE);
        EXPECT_EQ(open.DoModal(), IDCANCEL); // nothing scripted
        EXPECT_EQ(TakeFaults().size(), 1u);
    }
    EXPECT_EQ(CScript::Current(), nullptr);
    EXPECT_EQ(SetMessageBoxService(pBefore), pBefore);
}
