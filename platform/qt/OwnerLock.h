// SPDX-License-Identifier: MIT
// While a dialog, box or file dialog owned by a window is open, the owner is
// disabled; afterwards it is enabled again with the focus where it was.
#pragma once

#include <QPointer>
#include <QWidget>

class COwnerLock
{
public:
    explicit COwnerLock(QWidget* pOwner);
    ~COwnerLock();
    COwnerLock(const COwnerLock&) = delete;
    COwnerLock& operator=(const COwnerLock&) = delete;

private:
    QPointer<QWidget> m_pOwner;
    QPointer<QWidget> m_pFocus;
};

// The window that owns a box or dialog given no owner: the active modal
// window, else the active window, else null.
QWidget* DefaultOwner();

// Makes a window that has no parent stay above its owner (as a transient).
void SetTransientOwner(QWidget* pWindow, QWidget* pOwner);

// Centres a window over its owner, or on the screen without one.
void CentreWindow(QWidget* pWindow, QWidget* pOwner);
