// SPDX-License-Identifier: MIT
#include "platform/qt/MessageBoxQt.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/OwnerLock.h"

namespace
{
QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK)
    {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct BoxButton
{
    QMessageBox::StandardButton nButton;
    const char* lpszText;
    int nResult;
};

std::vector<BoxButton> ButtonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, "确定", IDOK}, {QMessageBox::Cancel, "取消", IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, "是(&Y)", IDYES}, {QMessageBox::No, "否(&N)", IDNO}};
    default:
        return {{QMessageBox::Ok, "确定", IDOK}};
    }
}
} // namespace

int CQtMessageBoxService::Show(const std::string& strText, const std::string& strCaption,
                               UINT nType, void* pOwner)
{
    QWidget* pOwnerWidget = pOwner != nullptr ? static_cast<QWidget*>(pOwner) : DefaultOwner();
    const COwnerLock lock(pOwnerWidget);
    QMessageBox box(IconOf(nType), QString::fromStdString(strCaption),
                    QString::fromStdString(strText));
    box.setTextFormat(Qt::PlainText);
    const std::vector<BoxButton> buttons = ButtonsOf(nType);
    for (const BoxButton& button : buttons)
        box.addButton(button.nButton)->setText(QString::fromUtf8(button.lpszText));
    box.setDefaultButton(buttons.front().nButton);
    box.setEscapeButton(buttons.back().nButton);
    SetTransientOwner(&box, pOwnerWidget);
    box.exec();
    const auto nClicked = box.standardButton(box.clickedButton());
    for (const BoxButton& button : buttons)
        if (button.nButton == nClicked)
            return button.nResult;
    return buttons.back().nResult;
}
