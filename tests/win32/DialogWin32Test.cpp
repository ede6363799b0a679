// SPDX-License-Identifier: MIT
// Dialogs on the system's dialog manager: built from our templates, their
// controls found by id and driven with the messages a user's clicks send,
// the data exchange on real controls, and the system's window menu.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "support/RecordingMessageBox.h"
// (last: after our headers)
#include "platform/core/WindowsApi.h"

namespace
{
constexpr int IDC_NAME = 1000;
constexpr int IDC_FIRST = 1001;
constexpr int IDC_SECOND = 1002;
constexpr int IDC_THIRD = 1003;
constexpr UINT IDM_PROBE = 0x0010;
constexpr UINT WM_PROBE = WM_APP + 1;

constexpr std::array<DialogItem, 6> kItems = {{
    {IDC_NAME, ControlClass::Edit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 7, 7, 80, 12},
    {IDC_FIRST, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, "原图", 7, 24, 40, 10},
    {IDC_SECOND, ControlClass::Button, BS_AUTORADIOBUTTON, "密图", 50, 24, 40, 10},
    {IDC_THIRD, ControlClass::Button, BS_AUTORADIOBUTTON, "掩模", 93, 24, 40, 10},
    {IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, "确定", 7, 41, 50, 14},
    {IDCANCEL, ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, "取消", 62, 41, 50, 14},
}};

const DialogTemplate kTemplate = {
    100,
    "关于 HELT",
    "宋体",
    9,
    140,
    62,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    kItems,
};

// A dialog that, once shown, runs the test's probe from its message loop.
class CProbeDlg : public CDialog
{
public:
    CProbeDlg() : CDialog(kTemplate) {}

    std::string m_strName = "图象";
    int m_nShow = 1;
    std::function<void(CProbeDlg&, HWND)> m_probe;
    std::vector<UINT> m_sysCommands;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CMenu* pSysMenu = GetSystemMenu(FALSE); pSysMenu != nullptr)
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_PROBE, "关于 VORN(&A)...");
        }
        PostMessage(WM_PROBE);
        return TRUE;
    }

    const MessageMap& GetMessageMap() const override
    {
        static const MessageMap map = {
            msgmap::Message(WM_PROBE, &CProbeDlg::OnProbe),
            msgmap::SysCommand(&CProbeDlg::OnSysCommand),
        };
        return map;
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 4);
        DDX_Radio(pDX, IDC_FIRST, m_nShow);
    }

private:
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        m_probe(*this, GetSafeHwnd());
        return 0;
    }

    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        m_sysCommands.push_back(nID & 0xFFF0);
        if ((nID & 0xFFF0) != IDM_PROBE)
            CDialog::OnSysCommand(nID, lParam);
    }
};

std::wstring TextOf(HWND hWnd)
{
    std::array<wchar_t, 256> text{};
    ::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void Click(HWND hDlg, int nID)
{
    ::SendMessageW(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

} // namespace

TEST(DialogWin32, TheTemplatesControlsExchangeDataAndClicksEndTheDialog)
{
    CProbeDlg dlg;
    dlg.m_probe = [](CProbeDlg& self, HWND hDlg)
    {
        EXPECT_EQ(TextOf(hDlg), L"关于 HELT");
        EXPECT_EQ(TextOf(::GetDlgItem(hDlg, IDC_NAME)), L"图象");
        std::array<wchar_t, 32> className{};
        ::GetClassNameW(::GetDlgItem(hDlg, IDC_NAME), className.data(), 32);
        EXPECT_EQ(_wcsicmp(className.data(), L"Edit"), 0);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SECOND), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_FIRST), BST_UNCHECKED);
        // The dialog font is the template's, and gives the dialog units.
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0)), sizeof font,
                     &font);
        EXPECT_STREQ(font.lfFaceName, L"宋体");
        EXPECT_GT(self.m_units.cx, 0);
        EXPECT_GT(self.m_units.cy, self.m_units.cx);
        EXPECT_EQ(self.GetDlgItem(IDC_NAME)->GetWindowText(), "图象");

        ::SetDlgItemTextW(hDlg, IDC_NAME, L"密钥");
        Click(hDlg, IDC_THIRD);
        Click(hDlg, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "密钥");
    EXPECT_EQ(dlg.m_nShow, 2);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// ScaleFont: the controls' text at half as large again, the dialog's own
// font (and so its units) the template's; 100 % gives the template's back.
// TextUnitsAt measures the units of that text, the dialog's own at 100 %.
TEST(DialogWin32, ScaleFontScalesTheControlsTextAndKeepsTheUnits)
{
    CProbeDlg dlg;
    dlg.m_probe = [](CProbeDlg& self, HWND hDlg)
    {
        auto heightOf = [](HWND hWnd)
        {
            LOGFONTW font{};
            const auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
            return hFont != nullptr && ::GetObjectW(hFont, sizeof font, &font) != 0
                       ? std::abs(font.lfHeight)
                       : 0L;
        };
        const HWND hName = ::GetDlgItem(hDlg, IDC_NAME);
        const LONG nTemplate = heightOf(hName);
        ASSERT_GT(nTemplate, 0);
        const DialogBaseUnits units = self.m_units;
        self.ScaleFont(150);
        EXPECT_NEAR(heightOf(hName), nTemplate * 3 / 2, 1);
        EXPECT_NEAR(heightOf(::GetDlgItem(hDlg, IDOK)), nTemplate * 3 / 2, 1);
        EXPECT_EQ(heightOf(hDlg), nTemplate);
        EXPECT_EQ(self.m_units.cx, units.cx);
        EXPECT_EQ(self.m_units.cy, units.cy);
        const DialogBaseUnits scaled = self.TextUnitsAt(150);
        EXPECT_NEAR(scaled.cx, units.cx * 3 / 2, 1);
        EXPECT_NEAR(scaled.cy, units.cy * 3 / 2, 2);
        EXPECT_EQ(self.TextUnitsAt(100).cy, units.cy);
        self.ScaleFont(100);
        EXPECT_EQ(heightOf(hName), nTemplate);
        Click(hDlg, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogWin32, ARefusedValueKeepsTheDialogOpenWithTheFocusOnTheField)
{
    CRecordingMessageBox boxes;
    CProbeDlg dlg;
    dlg.m_probe = [&boxes](CProbeDlg& self, HWND hDlg)
    {
        ::SetDlgItemTextW(hDlg, IDC_NAME, L"一二三四五");
        Click(hDlg, IDOK);
        ASSERT_EQ(boxes.Count(), 1U);
        EXPECT_EQ(boxes.Boxes()[0].strText, "“请填入不超过4个字符。”");
        EXPECT_EQ(boxes.Boxes()[0].strCaption, AfxGetAppTitle());
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, IDC_NAME));
        EXPECT_EQ(self.m_nModalResult, -1);
        Click(hDlg, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogWin32, TheWindowMenuIsTheSystemsWithTheDialogsEntryLast)
{
    CProbeDlg dlg;
    dlg.m_probe = [](CProbeDlg& self, HWND hDlg)
    {
        const HMENU hMenu = ::GetSystemMenu(hDlg, FALSE);
        const int nItems = ::GetMenuItemCount(hMenu);
        ASSERT_GT(nItems, 2);
        std::array<wchar_t, 64> text{};
        ::GetMenuStringW(hMenu, nItems - 1, text.data(), 64, MF_BYPOSITION);
        EXPECT_STREQ(text.data(), L"关于 VORN(&A)...");
        EXPECT_EQ(::GetMenuItemID(hMenu, nItems - 1), IDM_PROBE);
        EXPECT_NE(::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFU);
        // The entry's command reaches the dialog's handler; Close, passed on
        // to the default processing, ends it as Cancel.
        ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_PROBE, 0);
        EXPECT_TRUE(::IsWindow(hDlg));
        ::SendMessageW(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        (void)self;
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_sysCommands, (std::vector<UINT>{IDM_PROBE, SC_CLOSE}));
}
