// SPDX-License-Identifier: MIT
// The Qt side of the window handles: an HWND is the QWidget behind it, an
// HICON a QIcon, and a CWnd holds its widget with a guard that lets go when
// the widget is deleted. For the Qt back end and for whatever reaches the
// widgets themselves (the offscreen snapshot, the window tests).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/window/Dialog.h"
#include "platform/window/Wnd.h"

class CDialogWindow;
class QEventLoop;
class QIcon;
class QPushButton;

struct CWndHandle
{
    QPointer<QWidget> pWidget;
};

// What a dialog's window is made of while it exists.
struct CDialogState
{
    std::unique_ptr<CDialogWindow> pWindow;
    std::vector<QPointer<QWidget>> controls; // in template order
    QEventLoop* pLoop = nullptr;
};

inline HWND HwndOf(QWidget* pWidget)
{
    return reinterpret_cast<HWND>(pWidget);
}
inline QWidget* WidgetOf(HWND hWnd)
{
    return reinterpret_cast<QWidget*>(hWnd);
}
// The widget of a window, or null while it does not exist.
inline QWidget* WidgetOf(const CWnd& wnd)
{
    return WidgetOf(wnd.GetSafeHwnd());
}
inline HICON HiconOf(const QIcon* pIcon)
{
    return reinterpret_cast<HICON>(const_cast<QIcon*>(pIcon));
}
inline const QIcon* IconOf(HICON hIcon)
{
    return reinterpret_cast<const QIcon*>(hIcon);
}

// The control id a built control carries, or 0 for a widget that is none.
int ControlIdOf(const QWidget* pWidget);
// The child of a window that carries the id, or null.
QWidget* FindControl(const QWidget* pParent, int nID);

// The control built for the template item at an index, or null.
QWidget* ControlAt(const CDialog& dlg, std::size_t nIndex);
// The dialog's default push button, or null.
QPushButton* DefaultPushButton(const CDialog& dlg);
