// SPDX-License-Identifier: MIT
// The key dialog's reading of typed keys, with the platform's messages and
// the key warning, and the ways of ending it without reading.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Drive.h"
#include "PresetKeyDlg.h"
#include "support/RecordingMessageBox.h"
#include "ui/SetKeyDlg.h"

namespace
{
class SetKeyDlgInputTest : public testing::Test
{
protected:
    CRecordingMessageBox m_boxes;
};
} // namespace

TEST_F(SetKeyDlgInputTest, TypedKeysAreAcceptedRefusedOrWarnedAbout)
{
    const std::string strByte = "“请填入一个在0和255之间的整数。”";
    const std::string strUInt = "“请填入一个正整数。”";
    const std::string strRange = "“请填入一个在0和65535之间的整数。”";
    const std::string strWarning = "您输入的Alpha与Beta不满足基本条件，请重新输入！";
    struct Case
    {
        const char* a;
        const char* b;
        const char* x;
        std::string strBox; // empty: OK closes the dialog
        int nFocus;         // where the focus is afterwards, while the dialog is open
        BYTE nAlpha, nBeta; // the members afterwards (preset 2, 3, 200)
        UINT nX0;
    };
    // Enter is pressed in the x(0) field, which keeps the focus unless a
    // field is refused.
    const Case cases[] = {
        {"3", "5", "1000", "", 0, 3, 5, 1000},
        {" 1\t", "\t7 ", "  65535 ", "", 0, 1, 7, 65535},
        {"7", "1", "0", "", 0, 7, 1, 0},
        // A readable byte outside 1 to 7 is a bad key, not a bad number.
        {"0", "5", "9", strWarning, IDC_X0, 0, 5, 9},
        {"8", "5", "9", strWarning, IDC_X0, 8, 5, 9},
        {"255", "5", "9", strWarning, IDC_X0, 255, 5, 9},
        {"3", "0", "9", strWarning, IDC_X0, 3, 0, 9},
        // The fields are read before the key is judged.
        {"8", "255", "65536", strRange, IDC_X0, 8, 255, 65536},
        // A field that does not read as a byte; later fields stay unread.
        {"256", "5", "9", strByte, IDC_ALPHA, 2, 3, 200},
        {"", "5", "9", strByte, IDC_ALPHA, 2, 3, 200},
        {" \t", "5", "9", strByte, IDC_ALPHA, 2, 3, 200},
        {"-3", "5", "9", strByte, IDC_ALPHA, 2, 3, 200},
        {"3a", "x", "9", strByte, IDC_ALPHA, 2, 3, 200},
        {"3", "256", "9", strByte, IDC_BETA, 3, 3, 200},
        {"3", "five", "9", strByte, IDC_BETA, 3, 3, 200},
        // x(0): not a number, or out of range.
        {"3", "5", "65536", strRange, IDC_X0, 3, 5, 65536},
        {"3", "5", "4294967295", strRange, IDC_X0, 3, 5, 4294967295u},
        // Digits beyond 32 bits are a number out of range too.
        {"3", "5", "4294967296", strRange, IDC_X0, 3, 5, 4294967295u},
        {"3", "5", "123456789012345678901234567890", strRange, IDC_X0, 3, 5, 4294967295u},
        {"3", "5", "-1", strUInt, IDC_X0, 3, 5, 200},
        {"3", "5", "", strUInt, IDC_X0, 3, 5, 200},
        {"3", "5", "12 34", strUInt, IDC_X0, 3, 5, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b + "|" + c.x);
        m_boxes.Clear();
        PresetKeyDlg dlg;
        bool bOpen = false;
        int nFocus = 0;
        std::string strSelected, strFocusText;
        std::vector<std::string> typed;
        void* pWindow = nullptr;
        BYTE nAlpha = 0, nBeta = 0;
        UINT nX0 = 0;
        drive::WhenModal(
            [&]
            {
                drive::Type(dlg, IDC_ALPHA, c.a);
                drive::Type(dlg, IDC_BETA, c.b);
                drive::Type(dlg, IDC_X0, c.x);
                dlg.GetDlgItem(IDC_X0)->SetFocus();
                drive::PressEnter(dlg);
                bOpen = dlg.IsWindowVisible() != FALSE;
                nAlpha = dlg.m_nAlpha;
                nBeta = dlg.m_nBeta;
                nX0 = dlg.m_nX0;
                if (!bOpen)
                    return;
                pWindow = dlg.GetSafeHwnd();
                for (const int nID : {IDC_ALPHA, IDC_BETA, IDC_X0})
                    typed.push_back(dlg.GetDlgItem(nID)->GetWindowText());
                nFocus = drive::FocusId(dlg);
                if (CWnd* pFocus = dlg.GetDlgItem(nFocus); pFocus != nullptr)
                {
                    strSelected = drive::SelectedText(dlg);
                    strFocusText = pFocus->GetWindowText();
                }
                drive::PressEscape(dlg);
            });
        const int nResult = dlg.DoModal();

        EXPECT_EQ(nAlpha, c.nAlpha);
        EXPECT_EQ(nBeta, c.nBeta);
        EXPECT_EQ(nX0, c.nX0);
        if (c.strBox.empty())
        {
            EXPECT_EQ(nResult, IDOK);
            EXPECT_FALSE(bOpen);
            EXPECT_TRUE(m_boxes.Boxes().empty());
            continue;
        }
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_TRUE(bOpen);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u); // a refusal is never followed by the warning
        const RecordedMessage& box = m_boxes.Boxes().front();
        EXPECT_EQ(box.strText, c.strBox);
        EXPECT_EQ(box.strCaption, c.strBox == strWarning ? "警告" : "VORN");
        EXPECT_EQ(box.nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.pOwner, pWindow);
        EXPECT_EQ(nFocus, c.nFocus);
        // The fields keep what was typed.
        EXPECT_EQ(typed, (std::vector<std::string>{c.a, c.b, c.x}));
        if (c.strBox != strWarning)
        {
            EXPECT_EQ(strSelected, strFocusText); // the whole refused text selected
        }
    }
}

TEST_F(SetKeyDlgInputTest, ACorrectedFieldLetsOkClose)
{
    PresetKeyDlg dlg;
    bool bRefused = false;
    drive::WhenModal(
        [&]
        {
            drive::Type(dlg, IDC_ALPHA, "4");
            drive::Type(dlg, IDC_BETA, "9");
            drive::Type(dlg, IDC_X0, "300");
            drive::Click(dlg, IDOK); // the warning; the focus stays on OK
            bRefused = m_boxes.Boxes().size() == 1 && drive::FocusId(dlg) == IDOK;
            drive::Type(dlg, IDC_BETA, "6");
            drive::Click(dlg, IDOK);
        });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(dlg.m_nAlpha, 4);
    EXPECT_EQ(dlg.m_nBeta, 6);
    EXPECT_EQ(dlg.m_nX0, 300u);
}

TEST_F(SetKeyDlgInputTest, CancelEscAndTheCloseBoxEndWithoutReading)
{
    struct Case
    {
        const char* lpszWay;
        std::function<void(CSetKeyDlg&)> end;
    };
    const Case cases[] = {
        {"取消", [](CSetKeyDlg& dlg) { drive::Click(dlg, IDCANCEL); }},
        {"Esc", [](CSetKeyDlg& dlg) { drive::PressEscape(dlg); }},
        {"the close box", [](CSetKeyDlg& dlg) { drive::CloseBox(dlg); }},
    };
    for (const Case& c : cases)
    {
        for (const char* lpszAlpha : {"5", "x"}) // a good and a bad field
        {
            SCOPED_TRACE(std::string(c.lpszWay) + " " + lpszAlpha);
            m_boxes.Clear();
            PresetKeyDlg dlg;
            drive::WhenModal(
                [&]
                {
                    drive::Type(dlg, IDC_ALPHA, lpszAlpha);
                    drive::Type(dlg, IDC_X0, "7");
                    c.end(dlg);
                });
            EXPECT_EQ(dlg.DoModal(), IDCANCEL);
            EXPECT_EQ(dlg.m_nAlpha, 2);
            EXPECT_EQ(dlg.m_nX0, 200u);
            EXPECT_TRUE(m_boxes.Boxes().empty());
        }
    }
}
