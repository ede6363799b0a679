// SPDX-License-Identifier: MIT
#include "platform/window/Menu.h"

#include "platform/null/NullWindow.h"

// The window menu shows nothing: the script chooses (none: no choice).
UINT CMenu::TrackPopupMenu(CPoint, HWND) const
{
    platform::null::CScript* pScript = platform::null::CScript::Current();
    if (pScript == nullptr)
        return 0;
    ++pScript->m_nMenusShown;
    if (pScript->m_menuAnswers.empty())
        return 0;
    const UINT nID = pScript->m_menuAnswers.front();
    pScript->m_menuAnswers.pop_front();
    return nID;
}
