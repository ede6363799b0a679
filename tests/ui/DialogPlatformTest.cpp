// SPDX-License-Identifier: MIT
// The dialog platform on a dialog of its own: template building, dialog
// units, data exchange with its reading rules and messages, and what the
// dialog manager does with Enter, Esc, the close box and the owner.
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/NumberText.h"
#include "platform/window/DataExchange.h"

namespace
{
constexpr int IDC_A = 201, IDC_B = 202, IDC_X = 203, IDC_MODE0 = 301, IDC_MODE1 = 302;

constexpr std::array<DialogItem, 9> kItems = {{
    {IDC_STATIC, ControlClass::Static, SS_LEFT | WS_GROUP, "A:", 7, 7, 20, 12},
    {IDC_A, ControlClass::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 30, 7, 30, 12},
    {IDC_B, ControlClass::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 65, 7, 30, 12},
    {IDC_X, ControlClass::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 100, 7, 40, 12},
    {IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "方式", 7, 24, 80, 40},
    {IDC_MODE0, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, "甲", 12, 34, 60, 10},
    {IDC_MODE1, ControlClass::Button, BS_AUTORADIOBUTTON, "乙", 12, 48, 60, 10},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "确定", 95, 30, 50, 14},
    {IDCANCEL, ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, "取消", 95, 50, 50, 14},
}};

const DialogTemplate kTemplate = {900,
                                  "测试",
                                  "宋体",
                                  9,
                                  150,
                                  70,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  kItems};

class CExchangeDlg : public CDialog
{
public:
    explicit CExchangeDlg(CWnd* pParent = nullptr) : CDialog(kTemplate, pParent) {}

    BYTE m_nA = 1;
    BYTE m_nB = 2;
    UINT m_nX = 3;
    int m_nMode = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_A, m_nA);
        DDV_MinMaxByte(pDX, m_nA, 0, 255);
        DDX_Text(pDX, IDC_B, m_nB);
        DDV_MinMaxByte(pDX, m_nB, 0, 255);
        DDX_Text(pDX, IDC_X, m_nX);
        DDV_MinMaxUInt(pDX, m_nX, 0, 65535);
        DDX_Radio(pDX, IDC_MODE0, m_nMode);
    }
};

void Type(const CDialog& dlg, int nID, const char* lpszText)
{
    Control<QLineEdit>(dlg, nID)->setText(QString::fromUtf8(lpszText));
}

class DialogPlatform : public testing::Test
{
protected:
    CRecordingMessageBox m_boxes;
};
} // namespace

TEST(NumberText, ReadsUnsignedDecimalWithBlanksAround)
{
    struct Case
    {
        const char* lpszText;
        std::optional<std::uint32_t> nExpected;
    };
    const Case cases[] = {
        {"0", 0u},
        {"  12\t", 12u},
        {"\t007 ", 7u},
        {"4294967295", 4294967295u},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"4294967296", 4294967295u},
        {"99999999999999999999999", 4294967295u},
        {"99999999999999999999999x", std::nullopt},
        {"00000000000000000000001", 1u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadUnsignedText(c.lpszText), c.nExpected) << '"' << c.lpszText << '"';
}

TEST(DialogUnits, ConvertThroughTheBaseUnitsRoundingHalvesAway)
{
    const DialogBaseUnits units{6, 12};
    EXPECT_EQ(MapDialogRect(units, 7, 7, 248, 215), QRect(11, 11, 372, 323));
    EXPECT_EQ(MapDialogRect(units, 0, 0, 322, 249), QRect(0, 0, 483, 374));
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
}

TEST_F(DialogPlatform, BuildsTheTemplateInOrderWithTheSongFaceAndDialogUnits)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QWidget* pWindow = WidgetOf(dlg);
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("测试"));
    EXPECT_TRUE(QFontInfo(pWindow->font()).family().contains(QStringLiteral("CJK")));

    const DialogBaseUnits units = BaseUnitsOf(pWindow->font());
    EXPECT_GT(units.cx, 0);
    EXPECT_EQ(pWindow->size(), MapDialogRect(units, 0, 0, 150, 70).size());
    EXPECT_EQ(pWindow->minimumSize(), pWindow->maximumSize()); // fixed size
    EXPECT_FALSE(pWindow->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(pWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (std::size_t i = 0; i < kItems.size(); ++i)
    {
        const DialogItem& item = kItems[i];
        EXPECT_EQ(ControlAt(dlg, i)->geometry(),
                  MapDialogRect(units, item.x, item.y, item.cx, item.cy))
            << "item " << i;
    }

    // Focus on the first tab stop; Tab runs through the tab stops in
    // template order and skips the radio buttons, which are none.
    EXPECT_EQ(pWindow->focusWidget(), Control(dlg, IDC_A));
    std::vector<int> order;
    QWidget* pAt = Control(dlg, IDC_A);
    for (int i = 0; i < 5; ++i, pAt = pAt->nextInFocusChain())
    {
        while (pAt->focusPolicy() != Qt::StrongFocus)
            pAt = pAt->nextInFocusChain();
        order.push_back(ControlIdOf(pAt));
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_A, IDC_B, IDC_X, IDOK, IDCANCEL}));
    EXPECT_EQ(Control(dlg, IDC_MODE0)->focusPolicy(), Qt::ClickFocus);
}

TEST_F(DialogPlatform, WritesMembersIntoTheControls)
{
    CExchangeDlg dlg;
    dlg.m_nA = 0;
    dlg.m_nX = 65535;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Control<QLineEdit>(dlg, IDC_A)->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>(dlg, IDC_X)->text(), QStringLiteral("65535"));
    EXPECT_FALSE(Control<QRadioButton>(dlg, IDC_MODE0)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dlg, IDC_MODE1)->isChecked());

    // -1 checks neither button of the group.
    dlg.m_nMode = -1;
    dlg.UpdateData(FALSE);
    EXPECT_FALSE(Control<QRadioButton>(dlg, IDC_MODE0)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dlg, IDC_MODE1)->isChecked());
    dlg.m_nMode = 5;
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nMode, -1);
}

TEST_F(DialogPlatform, ReadingStopsAtTheFirstRefusedFieldWithThePlatformsMessage)
{
    const std::string strByte = kParseByteMessage;
    const std::string strUInt = kParseUIntMessage;
    const std::string strRange = "“请填入一个在0和65535之间的整数。”";
    struct Case
    {
        const char* a;
        const char* b;
        const char* x;
        std::string strMessage; // empty: accepted
        int nFocus;
        BYTE nA, nB;
        UINT nX;
    };
    // Members start as 1, 2, 3; a refused field leaves later members unread.
    const Case cases[] = {
        {"  12\t", "0", "65535", "", 0, 12, 0, 65535},
        {"7", "7", " 0 ", "", 0, 7, 7, 0},
        {"", "4", "5", strByte, IDC_A, 1, 2, 3},
        {"-1", "4", "5", strByte, IDC_A, 1, 2, 3},
        {"1a", "4", "5", strByte, IDC_A, 1, 2, 3},
        {"256", "4", "5", strByte, IDC_A, 1, 2, 3},
        {"5", "4294967296", "5", strByte, IDC_B, 5, 2, 3},
        {"5", "6", "65536", strRange, IDC_X, 5, 6, 65536},
        {"5", "6", "abc", strUInt, IDC_X, 5, 6, 3},
        // Digits beyond 32 bits read as the largest number: out of range.
        {"5", "6", "99999999999", strRange, IDC_X, 5, 6, 4294967295u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b + "|" + c.x);
        CExchangeDlg dlg;
        ASSERT_TRUE(dlg.Create());
        Type(dlg, IDC_A, c.a);
        Type(dlg, IDC_B, c.b);
        Type(dlg, IDC_X, c.x);
        Control(dlg, IDOK)->setFocus();
        m_boxes.Clear();

        const BOOL bRead = dlg.UpdateData(TRUE);

        EXPECT_EQ(bRead != FALSE, c.strMessage.empty());
        EXPECT_EQ(dlg.m_nA, c.nA);
        EXPECT_EQ(dlg.m_nB, c.nB);
        EXPECT_EQ(dlg.m_nX, c.nX); // a range refusal comes after the number was read
        if (c.strMessage.empty())
        {
            EXPECT_TRUE(m_boxes.Boxes().empty());
            continue;
        }
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        const RecordedMessage& box = m_boxes.Boxes().front();
        EXPECT_EQ(box.strText, c.strMessage);
        EXPECT_EQ(box.strCaption, "VORN");
        EXPECT_EQ(box.nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.pOwner, WidgetOf(dlg));
        auto* pRefused = Control<QLineEdit>(dlg, c.nFocus);
        EXPECT_EQ(WidgetOf(dlg)->focusWidget(), pRefused);
        EXPECT_EQ(pRefused->selectedText(), pRefused->text());
    }
}

TEST_F(DialogPlatform, EnterClicksTheDefaultButtonAndEscCancelsWithoutReading)
{
    struct Case
    {
        Qt::Key nKey;
        int nResult;
        BYTE nA;
    };
    for (const Case c : {Case{Qt::Key_Return, IDOK, 9}, Case{Qt::Key_Escape, IDCANCEL, 1}})
    {
        CExchangeDlg dlg;
        WhenModal(
            [&]
            {
                Type(dlg, IDC_A, "9");
                PressKey(dlg, c.nKey); // the focus is in the first field
            });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.m_nA, c.nA);
    }
}

TEST_F(DialogPlatform, RefusedOkKeepsTheDialogOpenAndTheCloseBoxCancels)
{
    CExchangeDlg dlg;
    bool bStayedOpen = false;
    WhenModal(
        [&]
        {
            Type(dlg, IDC_A, "x");
            Click(dlg, IDOK);
            bStayedOpen = dlg.IsWindowVisible() != FALSE && m_boxes.Boxes().size() == 1;
            WidgetOf(dlg)->close();
        });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStayedOpen);
}

TEST_F(DialogPlatform, AnOwnedDialogDisablesItsOwnerAndIsCentredOverIt)
{
    CExchangeDlg owner;
    ASSERT_TRUE(owner.Create());
    WidgetOf(owner)->move(100, 80);
    Control(owner, IDC_B)->setFocus();
    CExchangeDlg dlg(&owner);
    bool bOwnerDisabled = false;
    QPoint ptCentre;
    WhenModal(
        [&]
        {
            bOwnerDisabled = !WidgetOf(owner)->isEnabled();
            ptCentre = WidgetOf(dlg)->frameGeometry().center();
            dlg.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(WidgetOf(owner)->isEnabled());
    EXPECT_EQ(WidgetOf(owner)->focusWidget(), Control(owner, IDC_B));
    EXPECT_LE((ptCentre - WidgetOf(owner)->frameGeometry().center()).manhattanLength(), 2);
}
