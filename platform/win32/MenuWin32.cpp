// SPDX-License-Identifier: MIT
#include "platform/window/Menu.h"

#include "platform/core/PathWin32.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

UINT CMenu::TrackPopupMenu(CPoint ptScreen, HWND hOwner) const
{
    const HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return 0;
    for (const Item& item : m_items)
    {
        std::wstring wstrText;
        platform::win32::WideFromUtf8(item.strText, wstrText);
        ::AppendMenuW(hMenu, item.nFlags, item.nID,
                      (item.nFlags & MF_SEPARATOR) != 0 ? nullptr : wstrText.c_str());
    }
    const UINT nID = static_cast<UINT>(::TrackPopupMenu(
        hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hOwner, nullptr));
    ::DestroyMenu(hMenu);
    return nID;
}
