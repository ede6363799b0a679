// SPDX-License-Identifier: MIT
// The About box ends by every way of closing it.
#include <functional>
#include <gtest/gtest.h>

#include "Drive.h"
#include "ui/AboutDlg.h"

TEST(AboutDlgEndingTest, ClosesWithOkEnterEscAndTheCloseBox)
{
    struct Case
    {
        const char* lpszWay;
        std::function<void(CAboutDlg&)> end;
        int nResult;
    };
    const Case cases[] = {
        {"确定", [](CAboutDlg& dlg) { drive::Click(dlg, IDOK); }, IDOK},
        {"Enter", [](CAboutDlg& dlg) { drive::PressEnter(dlg); }, IDOK},
        {"Esc", [](CAboutDlg& dlg) { drive::PressEscape(dlg); }, IDCANCEL},
        {"the close box", [](CAboutDlg& dlg) { drive::CloseBox(dlg); }, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        CAboutDlg dlg;
        drive::WhenModal([&] { c.end(dlg); });
        EXPECT_EQ(dlg.DoModal(), c.nResult);
    }
}
