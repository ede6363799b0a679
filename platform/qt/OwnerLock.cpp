// SPDX-License-Identifier: MIT
#include "platform/qt/OwnerLock.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

COwnerLock::COwnerLock(QWidget* pOwner)
{
    if (pOwner == nullptr || !pOwner->isEnabled())
        return;
    m_pOwner = pOwner;
    m_pFocus = pOwner->focusWidget();
    pOwner->setEnabled(false);
}

COwnerLock::~COwnerLock()
{
    if (m_pOwner.isNull())
        return;
    m_pOwner->setEnabled(true);
    if (!m_pFocus.isNull() && m_pFocus->isEnabled())
        m_pFocus->setFocus(Qt::OtherFocusReason);
}

QWidget* DefaultOwner()
{
    if (QWidget* pModal = QApplication::activeModalWidget(); pModal != nullptr)
        return pModal;
    return QApplication::activeWindow();
}

void SetTransientOwner(QWidget* pWindow, QWidget* pOwner)
{
    if (pWindow == nullptr || pOwner == nullptr)
        return;
    pWindow->winId();
    pOwner->window()->winId();
    if (QWindow* pHandle = pWindow->windowHandle(); pHandle != nullptr)
        pHandle->setTransientParent(pOwner->window()->windowHandle());
}

void CentreWindow(QWidget* pWindow, QWidget* pOwner)
{
    QRect area;
    if (pOwner != nullptr)
        area = pOwner->window()->frameGeometry();
    else if (const QScreen* pScreen = QGuiApplication::primaryScreen(); pScreen != nullptr)
        area = pScreen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = pWindow->frameGeometry().size();
    pWindow->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
