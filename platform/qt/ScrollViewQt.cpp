// SPDX-License-Identifier: MIT
#include "platform/qt/ScrollViewQt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/QtWindow.h"
#include "platform/window/Dialog.h"

namespace
{
// The ground around and between the pictures, the same on every back end.
const QColor kGround(64, 64, 64);

UINT FlagsOf(Qt::KeyboardModifiers modifiers)
{
    UINT nFlags = 0;
    if ((modifiers & Qt::ControlModifier) != 0)
        nFlags |= MK_CONTROL;
    if ((modifiers & Qt::ShiftModifier) != 0)
        nFlags |= MK_SHIFT;
    return nFlags;
}

// The virtual key a key press stands for; 0 for keys the program has no name for.
UINT VirtualKeyOf(const QKeyEvent& event)
{
    const int nKey = event.key();
    const bool bPad = (event.modifiers() & Qt::KeypadModifier) != 0;
    if ((nKey >= Qt::Key_0 && nKey <= Qt::Key_9) || (nKey >= Qt::Key_A && nKey <= Qt::Key_Z))
        return static_cast<UINT>(nKey); // the ASCII codes of both
    switch (nKey)
    {
    case Qt::Key_Plus:
        return bPad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return bPad ? VK_SUBTRACT : VK_OEM_MINUS;
    default:
        return 0;
    }
}
} // namespace

CScrollViewWidget::CScrollViewWidget(CDialog& dlg, int nID, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_dlg(dlg), m_nID(nID)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(32);
    verticalScrollBar()->setSingleStep(32);
}

void CScrollViewWidget::SetScrollSizes(int cx, int cy)
{
    m_total = QSize(std::max(cx, 0), std::max(cy, 0));
    UpdateBars();
    viewport()->update();
}

QPoint CScrollViewWidget::Position() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollViewWidget::ScrollTo(QPoint pt)
{
    horizontalScrollBar()->setValue(pt.x());
    verticalScrollBar()->setValue(pt.y());
    viewport()->update();
}

void CScrollViewWidget::UpdateBars()
{
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(visible.width(), 1));
    verticalScrollBar()->setPageStep(std::max(visible.height(), 1));
    horizontalScrollBar()->setRange(0, std::max(0, m_total.width() - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_total.height() - visible.height()));
}

void CScrollViewWidget::Notify(const ViewNotify& notify)
{
    m_dlg.SendMessage(WM_VIEWNOTIFY, static_cast<WPARAM>(m_nID), reinterpret_cast<LPARAM>(&notify));
}

void CScrollViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kGround);
    CDC dc(&painter);
    const QPoint pos = Position();
    ViewNotify notify;
    notify.nEvent = ViewEvent::Draw;
    notify.pDC = &dc;
    notify.rectVisible = {pos.x(), pos.y(), pos.x() + viewport()->width(),
                          pos.y() + viewport()->height()};
    Notify(notify);
}

void CScrollViewWidget::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateBars();
}

void CScrollViewWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint() + Position();
    ViewNotify notify;
    notify.nEvent = ViewEvent::MouseMove;
    notify.pt = {pt.x(), pt.y()};
    Notify(notify);
}

void CScrollViewWidget::mousePressEvent(QMouseEvent* pEvent)
{
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(pEvent);
}

void CScrollViewWidget::wheelEvent(QWheelEvent* pEvent)
{
    // Ctrl with the wheel zooms, which is the dialog's to do; without it, the wheel scrolls.
    if ((pEvent->modifiers() & Qt::ControlModifier) == 0)
    {
        QAbstractScrollArea::wheelEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint() + Position();
    ViewNotify notify;
    notify.nEvent = ViewEvent::ZoomWheel;
    notify.pt = {pt.x(), pt.y()};
    notify.nDelta = pEvent->angleDelta().y();
    Notify(notify);
    pEvent->accept();
}

void CScrollViewWidget::keyPressEvent(QKeyEvent* pEvent)
{
    if (const UINT nKey = VirtualKeyOf(*pEvent); nKey != 0)
    {
        ViewNotify notify;
        notify.nEvent = ViewEvent::KeyDown;
        notify.nKey = nKey;
        notify.nFlags = FlagsOf(pEvent->modifiers());
        Notify(notify);
        pEvent->accept();
        return;
    }
    // The arrow and page keys scroll; the rest (Esc, Enter, ...) is the dialog's.
    QAbstractScrollArea::keyPressEvent(pEvent);
}

bool CScrollViewWidget::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave)
    {
        ViewNotify notify;
        notify.nEvent = ViewEvent::MouseLeave;
        Notify(notify);
    }
    return QAbstractScrollArea::viewportEvent(pEvent);
}

void CScrollViewWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CScrollView::SetScrollSizes(LONG cx, LONG cy)
{
    if (auto* pView = dynamic_cast<CScrollViewWidget*>(WidgetOf(*this)))
        pView->SetScrollSizes(cx, cy);
}

CPoint CScrollView::GetScrollPosition() const
{
    auto* pView = dynamic_cast<CScrollViewWidget*>(WidgetOf(*this));
    if (pView == nullptr)
        return {};
    const QPoint pos = pView->Position();
    return {pos.x(), pos.y()};
}

void CScrollView::ScrollToPosition(CPoint pt)
{
    if (auto* pView = dynamic_cast<CScrollViewWidget*>(WidgetOf(*this)))
        pView->ScrollTo(QPoint(pt.x, pt.y));
}

CPoint CScrollView::GetVisibleSize() const
{
    auto* pView = dynamic_cast<CScrollViewWidget*>(WidgetOf(*this));
    if (pView == nullptr)
        return {};
    return {pView->viewport()->width(), pView->viewport()->height()};
}
