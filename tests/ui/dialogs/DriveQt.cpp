// SPDX-License-Identifier: MIT
// The user's actions over Qt's widgets.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "Drive.h"

namespace drive
{
void Click(CDialog& dlg, int nID)
{
    ::Click(dlg, nID);
}

void Type(CDialog& dlg, int nID, const std::string& strText)
{
    Control<QLineEdit>(dlg, nID)->setText(QString::fromStdString(strText));
}

void PressEnter(CDialog& dlg)
{
    PressKey(dlg, Qt::Key_Return);
}

void PressEscape(CDialog& dlg)
{
    PressKey(dlg, Qt::Key_Escape);
}

void PressTab(CDialog& dlg)
{
    PressKey(dlg, Qt::Key_Tab);
}

void CloseBox(CDialog& dlg)
{
    WidgetOf(dlg)->close();
}

int FocusId(CDialog& dlg)
{
    return ControlIdOf(WidgetOf(dlg)->focusWidget());
}

std::string SelectedText(CDialog& dlg)
{
    auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(dlg)->focusWidget());
    return pEdit != nullptr ? pEdit->selectedText().toStdString() : std::string();
}

void WhenModal(std::function<void()> step)
{
    ::WhenModal(std::move(step));
}

void Settle()
{
    QApplication::processEvents();
}
} // namespace drive
