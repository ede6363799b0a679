// SPDX-License-Identifier: MIT
#include "platform/window/Menu.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/QtWindow.h"

UINT CMenu::TrackPopupMenu(CPoint ptScreen, HWND hOwner) const
{
    QMenu menu(WidgetOf(hOwner));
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
    const QAction* pChosen = menu.exec(QPoint(ptScreen.x, ptScreen.y));
    return pChosen != nullptr ? pChosen->data().toUInt() : 0U;
}
