// SPDX-License-Identifier: MIT
// The arithmetic dialog hands back the checked button on OK and reads
// nothing when it is cancelled.
#include <functional>
#include <gtest/gtest.h>

#include "Drive.h"
#include "ui/ChaosModeDlg.h"

namespace
{
bool Checked(CDialog& dlg, int nID)
{
    return dlg.GetDlgItem(nID)->IsChecked() != FALSE;
}
} // namespace

TEST(ChaosModeDlgChoiceTest, OkHandsBackTheCheckedButtonAndCancellingReadsNothing)
{
    struct Case
    {
        const char* lpszWay;
        int nClick; // the radio button clicked first, 0 for none
        std::function<void(CChaosModeDlg&)> end;
        int nResult;
        int nMode; // given 1 (Ieee)
    };
    const auto ok = [](CChaosModeDlg& dlg) { drive::Click(dlg, IDOK); };
    const Case cases[] = {
        {"OK without a change", 0, ok, IDOK, 1},
        {"8-bit, OK", IDC_MODE_FIXED8, ok, IDOK, 0},
        {"8-bit, then IEEE, OK", IDC_MODE_FIXED8,
         [](CChaosModeDlg& dlg)
         {
             drive::Click(dlg, IDC_MODE_IEEE);
             drive::Click(dlg, IDOK);
         },
         IDOK, 1},
        {"8-bit, Enter", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { drive::PressEnter(dlg); }, IDOK,
         0},
        {"8-bit, 取消", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { drive::Click(dlg, IDCANCEL); },
         IDCANCEL, 1},
        {"8-bit, Esc", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { drive::PressEscape(dlg); },
         IDCANCEL, 1},
        {"8-bit, the close box", IDC_MODE_FIXED8, [](CChaosModeDlg& dlg) { drive::CloseBox(dlg); },
         IDCANCEL, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        CChaosModeDlg dlg;
        dlg.m_nMode = 1;
        bool bExclusive = true;
        drive::WhenModal(
            [&]
            {
                if (c.nClick != 0)
                {
                    drive::Click(dlg, c.nClick);
                    bExclusive = Checked(dlg, IDC_MODE_FIXED8) != Checked(dlg, IDC_MODE_IEEE);
                }
                c.end(dlg);
            });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.m_nMode, c.nMode);
        EXPECT_TRUE(bExclusive);
    }
}
