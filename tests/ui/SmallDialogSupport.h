// SPDX-License-Identifier: MIT
// Helpers of the tests of the key, arithmetic and About dialogs: typing into a
// field, and acting on a dialog that another one opens modally.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "UiTestSupport.h"

// Puts a text into an edit field, as typing over its whole text would.
inline void Type(const CDialog& dlg, int nID, const char* lpszText)
{
    Control<QLineEdit>(dlg, nID)->setText(QString::fromUtf8(lpszText));
}

// The id of the control that has the focus in a window, 0 for none.
inline int FocusId(const QWidget* pWindow)
{
    return ControlIdOf(pWindow->focusWidget());
}

// Runs a step on the first modal window with the caption once it is shown,
// from inside its own event loop; gives up after about three seconds.
inline void WhenWindowOpens(const QString& strCaption, std::function<void(QWidget*)> step)
{
    auto* pTimer = new QTimer(qApp);
    auto nTries = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, nTries, strCaption, step = std::move(step)]
                     {
                         QWidget* pModal = QApplication::activeModalWidget();
                         const bool bOpen = pModal != nullptr && pModal->isVisible() &&
                                            pModal->windowTitle() == strCaption;
                         if (!bOpen && ++*nTries < 600)
                             return;
                         pTimer->stop();
                         pTimer->deleteLater();
                         if (bOpen)
                             step(pModal);
                     });
    pTimer->start(5);
}
