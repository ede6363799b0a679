// SPDX-License-Identifier: MIT
// The main window with its three small dialogs: "设置密钥..." and "运算模式"
// open preset with the workbench's key and arithmetic and hand the result
// over unless cancelled; the window menu opens the About box. The key line
// is checked after each.
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "MainWindowSupport.h"
#include "SmallDialogSupport.h"
#include "ui/ChaosModeDlg.h"
#include "ui/CipherApp.h"
#include "ui/SetKeyDlg.h"

namespace
{
const QString kKeyCaption = QStringLiteral("直接设置密钥参数");
const QString kModeCaption = QStringLiteral("选择数字化混沌迭代运算方式");
const QString kAboutCaption = QStringLiteral("关于 HELT");

template <class T = QWidget> T* In(QWidget* pWindow, int nID)
{
    return qobject_cast<T*>(FindControl(pWindow, nID));
}

void Press(QWidget* pWindow, Qt::Key nKey)
{
    QTest::keyClick(pWindow->focusWidget() != nullptr ? pWindow->focusWidget() : pWindow, nKey);
}

// The main window as the program's main window, so that it owns the dialogs.
class MainWindowDialogsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        m_app.m_pMainWnd = &m_dlg;
    }

    // What a small dialog saw of its owner and its fields when it opened.
    struct Opened
    {
        bool bSeen = false;
        bool bOwnerDisabled = false;
        QStringList fields;
        int nChecked = -1; // the mode dialog's checked button: 0, 1 or -1
    };

    // Clicks a button of the main window; the step runs on the dialog it opens.
    Opened ClickAndAct(int nButton, const QString& strCaption,
                       const std::function<void(QWidget*)>& step)
    {
        Opened opened;
        WhenWindowOpens(strCaption,
                        [&](QWidget* pWindow)
                        {
                            opened.bSeen = true;
                            opened.bOwnerDisabled = !WidgetOf(m_dlg)->isEnabled();
                            for (const int nID : {IDC_ALPHA, IDC_BETA, IDC_X0})
                                if (auto* pEdit = In<QLineEdit>(pWindow, nID))
                                    opened.fields << pEdit->text();
                            if (auto* pRadio = In<QRadioButton>(pWindow, IDC_MODE_FIXED8))
                                opened.nChecked =
                                    pRadio->isChecked()                                     ? 0
                                    : In<QRadioButton>(pWindow, IDC_MODE_IEEE)->isChecked() ? 1
                                                                                            : -1;
                            step(pWindow);
                        });
        Click(m_dlg, nButton);
        EXPECT_TRUE(WidgetOf(m_dlg)->isEnabled());
        return opened;
    }

    static void TypeKey(QWidget* pWindow, const char* a, const char* b, const char* x)
    {
        In<QLineEdit>(pWindow, IDC_ALPHA)->setText(QString::fromUtf8(a));
        In<QLineEdit>(pWindow, IDC_BETA)->setText(QString::fromUtf8(b));
        In<QLineEdit>(pWindow, IDC_X0)->setText(QString::fromUtf8(x));
    }

    CCipherApp m_app;
};
} // namespace

TEST_F(MainWindowDialogsTest, TheKeyDialogOpensOnTheKeyAndSetsItUnlessCancelled)
{
    const CCipherKey keyStart = m_dlg.m_workbench.GetKey();
    const std::string strStart = KeyLine();

    // Cancelled, also after a refused field: nothing changes.
    Opened opened = ClickAndAct(IDC_SET_KEY, kKeyCaption,
                                [](QWidget* pWindow)
                                {
                                    TypeKey(pWindow, "3", "5", "abc");
                                    Press(pWindow, Qt::Key_Return);
                                    Press(pWindow, Qt::Key_Escape);
                                });
    ASSERT_TRUE(opened.bSeen);
    EXPECT_TRUE(opened.bOwnerDisabled);
    EXPECT_EQ(opened.fields,
              (QStringList{QString::number(keyStart.Alpha), QString::number(keyStart.Beta),
                           QString::number(keyStart.x0)}));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes().front().strText, "“请填入一个正整数。”");
    EXPECT_EQ(KeyLine(), strStart);
    EXPECT_EQ(m_dlg.m_workbench.GetKey().x0, keyStart.x0);

    // Accepted: x(0) 1000 keeps its low byte, 232.
    opened = ClickAndAct(IDC_SET_KEY, kKeyCaption,
                         [](QWidget* pWindow)
                         {
                             TypeKey(pWindow, "3", " 5", "1000");
                             Press(pWindow, Qt::Key_Return);
                         });
    ASSERT_TRUE(opened.bSeen);
    EXPECT_EQ(KeyLine(), "VORN密钥信息：Alpha=3，Beta=5，x0=232，IEEE浮点运算");
    const CCipherKey key = m_dlg.m_workbench.GetKey();
    EXPECT_EQ(key.Alpha, 3);
    EXPECT_EQ(key.Beta, 5);
    EXPECT_EQ(key.x0, 232);
    EXPECT_EQ(m_dlg.m_workbench.m_stream.m_lpChaos[0], 232); // the stream starts anew from it

    // The next opening shows the key as it is now; OK unchanged keeps it.
    opened = ClickAndAct(IDC_SET_KEY, kKeyCaption,
                         [](QWidget* pWindow) { Press(pWindow, Qt::Key_Return); });
    EXPECT_EQ(opened.fields, (QStringList{"3", "5", "232"}));
    EXPECT_EQ(KeyLine(), "VORN密钥信息：Alpha=3，Beta=5，x0=232，IEEE浮点运算");
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

TEST_F(MainWindowDialogsTest, TheModeDialogOpensOnTheArithmeticAndSetsItUnlessCancelled)
{
    const CCipherKey key = m_dlg.m_workbench.GetKey();
    const std::string strStart = KeyLine();
    const std::string strKey = "VORN密钥信息：Alpha=" + std::to_string(key.Alpha) +
                               "，Beta=" + std::to_string(key.Beta) +
                               "，x0=" + std::to_string(key.x0);
    const auto choose = [](int nID)
    {
        return [nID](QWidget* pWindow)
        {
            QTest::mouseClick(In<QRadioButton>(pWindow, nID), Qt::LeftButton);
            QTest::mouseClick(In<QAbstractButton>(pWindow, IDOK), Qt::LeftButton);
        };
    };

    Opened opened = ClickAndAct(IDC_ARITHMETIC, kModeCaption,
                                [](QWidget* pWindow)
                                {
                                    QTest::mouseClick(In<QRadioButton>(pWindow, IDC_MODE_FIXED8),
                                                      Qt::LeftButton);
                                    Press(pWindow, Qt::Key_Escape);
                                });
    ASSERT_TRUE(opened.bSeen);
    EXPECT_TRUE(opened.bOwnerDisabled);
    EXPECT_EQ(opened.nChecked, 1);
    EXPECT_EQ(KeyLine(), strStart);
    EXPECT_EQ(m_dlg.m_workbench.GetArithmetic(), Ieee);

    opened = ClickAndAct(IDC_ARITHMETIC, kModeCaption, choose(IDC_MODE_FIXED8));
    EXPECT_EQ(opened.nChecked, 1);
    EXPECT_EQ(KeyLine(), strKey + "，8-bit定点运算");
    EXPECT_EQ(m_dlg.m_workbench.GetArithmetic(), Fixed8);
    EXPECT_EQ(m_dlg.m_workbench.GetKey().x0, key.x0);

    opened = ClickAndAct(IDC_ARITHMETIC, kModeCaption, choose(IDC_MODE_IEEE));
    EXPECT_EQ(opened.nChecked, 0);
    EXPECT_EQ(KeyLine(), strKey + "，IEEE浮点运算");
    EXPECT_EQ(m_dlg.m_workbench.GetArithmetic(), Ieee);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainWindowDialogsTest, OkWithoutAChangeStillHandsTheArithmeticOver)
{
    // A random key's line has "x(0)="; setting the arithmetic, even to the
    // same one, writes the line with "x0=".
    ASSERT_NE(KeyLine().find("x(0)="), std::string::npos);
    const Opened opened = ClickAndAct(IDC_ARITHMETIC, kModeCaption,
                                      [](QWidget* pWindow) { Press(pWindow, Qt::Key_Return); });
    ASSERT_TRUE(opened.bSeen);
    EXPECT_EQ(KeyLine().find("x(0)="), std::string::npos);
    EXPECT_NE(KeyLine().find("，x0="), std::string::npos);
    EXPECT_TRUE(KeyLine().ends_with("，IEEE浮点运算"));
}

TEST_F(MainWindowDialogsTest, TheWindowMenuOpensTheAboutBoxWhichChangesNothing)
{
    const std::string strStart = KeyLine();
    struct Case
    {
        const char* lpszWay;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the About command", [this] { m_dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); }},
        {"its low four bits set",
         [this] { m_dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x000F, 0); }},
        {"Alt+Space, A",
         [this]
         {
             QTimer::singleShot(0,
                                []
                                {
                                    auto* pMenu =
                                        qobject_cast<QMenu*>(QApplication::activePopupWidget());
                                    ASSERT_NE(pMenu, nullptr);
                                    QTest::keyClick(pMenu, Qt::Key_A);
                                });
             PressKey(m_dlg, Qt::Key_Space, Qt::AltModifier);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        bool bSeen = false, bOwnerDisabled = false;
        WhenWindowOpens(kAboutCaption,
                        [&](QWidget* pWindow)
                        {
                            bSeen = true;
                            bOwnerDisabled = !WidgetOf(m_dlg)->isEnabled();
                            Press(pWindow, Qt::Key_Escape);
                        });
        c.open();
        EXPECT_TRUE(bSeen);
        EXPECT_TRUE(bOwnerDisabled);
        EXPECT_TRUE(WidgetOf(m_dlg)->isEnabled());
    }
    EXPECT_EQ(KeyLine(), strStart);
    EXPECT_NE(m_dlg.m_workbench.m_stream.m_lpChaos, nullptr); // Close did not run
    EXPECT_TRUE(m_boxes.Boxes().empty());
}
