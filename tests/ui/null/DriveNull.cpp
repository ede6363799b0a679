// SPDX-License-Identifier: MIT
// The user's actions on the back end with no window system. An action the
// user could not take (a control disabled, hidden or of another kind) fails
// the test, as it would have no effect on a real window.
#include <gtest/gtest.h>

#include "../dialogs/Drive.h"
#include "platform/null/NullWindow.h"

namespace drive
{
void Click(CDialog& dlg, int nID)
{
    EXPECT_TRUE(platform::null::Click(dlg, nID)) << "control " << nID << " cannot be clicked";
}

void Type(CDialog& dlg, int nID, const std::string& strText)
{
    EXPECT_TRUE(platform::null::Type(dlg, nID, strText)) << "control " << nID << " takes no text";
}

void PressEnter(CDialog& dlg)
{
    platform::null::PressEnter(dlg);
}

void PressEscape(CDialog& dlg)
{
    platform::null::PressEscape(dlg);
}

void PressTab(CDialog& dlg)
{
    platform::null::PressTab(dlg);
}

void CloseBox(CDialog& dlg)
{
    EXPECT_TRUE(platform::null::CloseBox(dlg)) << "the dialog has no close box";
}

int FocusId(CDialog& dlg)
{
    return platform::null::FocusId(dlg);
}

std::string SelectedText(CDialog& dlg)
{
    const platform::null::Window* pDialog = platform::null::Find(dlg);
    const platform::null::Window* pFocus =
        pDialog != nullptr ? platform::null::Find(pDialog->nFocus) : nullptr;
    return pFocus != nullptr && pFocus->bSelectedAll ? pFocus->strText : std::string();
}

void WhenModal(std::function<void()> step)
{
    platform::null::WhenModal(std::move(step));
}

void Settle()
{
    platform::null::ProcessPosted();
}
} // namespace drive
