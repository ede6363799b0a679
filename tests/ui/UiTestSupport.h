// SPDX-License-Identifier: MIT
// Helpers of the window tests: a box recorder that answers "the next answer",
// control look-up by id, clicks and keys, and waiting for a modal window.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtWindow.h"

struct ShownBox
{
    std::string strText;
    std::string strCaption;
    UINT nType = 0;
    void* pOwner = nullptr;
};

// Records every box instead of showing it; installed for its lifetime.
class CBoxRecorder : public CMessageBoxService
{
public:
    CBoxRecorder() : m_pPrevious(GetMessageBoxService()) { SetMessageBoxService(this); }
    ~CBoxRecorder() override { SetMessageBoxService(m_pPrevious); }
    CBoxRecorder(const CBoxRecorder&) = delete;
    CBoxRecorder& operator=(const CBoxRecorder&) = delete;

    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override
    {
        m_boxes.push_back({strText, strCaption, nType, pOwner});
        if (m_onShow)
            m_onShow();
        if (m_answers.empty())
            return IDOK;
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }

    std::vector<ShownBox> m_boxes;
    std::deque<int> m_answers;
    std::function<void()> m_onShow; // runs while the box is "open"

private:
    CMessageBoxService* m_pPrevious;
};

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
