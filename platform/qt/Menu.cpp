// SPDX-License-Identifier: MIT
#include "platform/qt/Menu.h"

#include <QAction>
#include <QMenu>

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

UINT CMenu::TrackPopupMenu(QPoint ptScreen, QWidget* pOwner) const
{
    QMenu menu(pOwner);
    for (const Item& item : m_items)
    {
        if ((item.nFlags & MF_SEPARATOR) != 0)
        {
            menu.addSeparator();
            continue;
        }
        QAction* pAction = menu.addAction(QString::fromStdString(item.strText));
        pAction->setData(item.nID);
    }
    const QAction* pChosen = menu.exec(ptScreen);
    return pChosen != nullptr ? pChosen->data().toUInt() : 0U;
}
