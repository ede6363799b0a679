// SPDX-License-Identifier: MIT
// A popup menu held as data: the window menu of a dialog.
#pragma once

#include <string>
#include <vector>

#include "platform/window/WinDefs.h"

class CMenu
{
public:
    struct Item
    {
        UINT nFlags;
        UINT nID;
        std::string strText; // "&" marks the key that chooses it; "\t" starts the key hint
    };

    std::vector<Item> m_items;

    // The window menu a captioned dialog starts with: Close.
    static CMenu SystemMenuDefault();

    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const std::string& strText = {});
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // Shows the menu at a point in screen coordinates and waits; returns the
    // chosen item's id, or 0 when the menu was left without a choice.
    UINT TrackPopupMenu(CPoint ptScreen, HWND hOwner) const;
};
