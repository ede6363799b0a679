// SPDX-License-Identifier: MIT
#include "platform/window/Menu.h"

CMenu CMenu::SystemMenuDefault()
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, SC_CLOSE, "关闭(&C)\tAlt+F4");
    return menu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const std::string& strText)
{
    m_items.push_back({nFlags, (nFlags & MF_SEPARATOR) != 0 ? 0U : nIDNewItem, strText});
    return TRUE;
}
