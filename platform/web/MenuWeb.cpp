// SPDX-License-Identifier: MIT
#include "platform/window/Menu.h"

#include "platform/web/Dom.h"
#include "platform/web/EventLoop.h"

using namespace platform::web;

UINT CMenu::TrackPopupMenu(CPoint ptScreen, HWND) const
{
    std::string strItems = "[";
    for (const Item& item : m_items)
    {
        if (strItems.size() > 1)
            strItems += ",";
        const bool bSeparator = (item.nFlags & MF_SEPARATOR) != 0;
        // The page shows no key hints: the keys they name (Alt+F4) are the browser's.
        const std::string strText =
            bSeparator ? std::string() : item.strText.substr(0, item.strText.find('\t'));
        strItems += "[" + JsonString(strText) + "," +
                    (bSeparator ? std::string("-1") : std::to_string(item.nID)) + "]";
    }
    strItems += "]";
    const int nJob = dom::TrackMenu(strItems, ptScreen.x, ptScreen.y);
    WaitForJob(nJob);
    return static_cast<UINT>(dom::JobResult(nJob));
}
