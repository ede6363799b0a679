// SPDX-License-Identifier: MIT
// Helpers of the window tests: control look-up by id, clicks and keys, and
// waiting for a modal window; boxes go to the shared recorder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtWindow.h"
#include "tests/support/RecordingMessageBox.h"

template <class T = QWidget> T* Control(const CDialog& dlg, int nID)
{
    return qobject_cast<T*>(FindControl(WidgetOf(dlg), nID));
}

inline void Click(const CDialog& dlg, int nID)
{
    auto* pButton = Control<QAbstractButton>(dlg, nID);
    ASSERT_NE(pButton, nullptr) << "control " << nID;
    QTest::mouseClick(pButton, Qt::LeftButton);
    QApplication::processEvents();
}

// Sends a key to the widget that has the focus in the dialog (the dialog
// itself when none has).
inline void PressKey(const CDialog& dlg, Qt::Key nKey, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* pTarget = WidgetOf(dlg)->focusWidget();
    QTest::keyClick(pTarget != nullptr ? pTarget : WidgetOf(dlg), nKey, modifiers);
}

// Runs a step once the event loop of the next modal window is running.
inline void WhenModal(std::function<void()> step)
{
    QTimer::singleShot(0, std::move(step));
}

// Waits (in a running loop) until a condition holds; false after a timeout.
inline bool WaitFor(const std::function<bool()>& condition, int nMilliseconds = 3000)
{
    return QTest::qWaitFor(condition, nMilliseconds);
}

// What the window shows: its widgets as painted.
inline QImage Picture(const CDialog& dlg)
{
    return WidgetOf(dlg)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
