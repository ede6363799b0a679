// SPDX-License-Identifier: MIT
#include "platform/window/Wnd.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "platform/qt/DialogWindow.h"
#include "platform/qt/QtWindow.h"
#include "platform/window/WaitCursor.h"

namespace
{
constexpr const char* kControlId = "ctrlId";
} // namespace

int ControlIdOf(const QWidget* pWidget)
{
    if (pWidget == nullptr)
        return 0;
    const QVariant id = pWidget->property(kControlId);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FindControl(const QWidget* pParent, int nID)
{
    if (pParent == nullptr)
        return nullptr;
    for (QObject* pChild : pParent->children())
    {
        auto* pWidget = qobject_cast<QWidget*>(pChild);
        if (pWidget != nullptr && pWidget->property(kControlId).isValid() &&
            ControlIdOf(pWidget) == nID)
            return pWidget;
    }
    return nullptr;
}

CWnd::CWnd() : m_pHandle(std::make_unique<CWndHandle>()) {}

CWnd::~CWnd() = default;

HWND CWnd::GetSafeHwnd() const
{
    return HwndOf(m_pHandle->pWidget.data());
}

void CWnd::Attach(HWND hWnd)
{
    m_pHandle->pWidget = WidgetOf(hWnd);
    m_items.clear();
}

void CWnd::Detach()
{
    m_pHandle->pWidget = nullptr;
    m_items.clear();
}

int CWnd::GetDlgCtrlID() const
{
    return ControlIdOf(WidgetOf(*this));
}

CWnd* CWnd::GetDlgItem(int nID)
{
    QWidget* pControl = FindControl(WidgetOf(*this), nID);
    if (pControl == nullptr)
        return nullptr;
    std::unique_ptr<CWnd>& pItem = m_items[nID];
    if (!pItem)
        pItem = std::make_unique<CWnd>();
    if (WidgetOf(*pItem) != pControl)
        pItem->Attach(HwndOf(pControl));
    return pItem.get();
}

void CWnd::SetWindowText(const std::string& strText)
{
    const QString text = QString::fromStdString(strText);
    if (auto* pButton = qobject_cast<QAbstractButton*>(WidgetOf(*this)))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(WidgetOf(*this)))
        pLabel->setText(text);
    else if (auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(*this)))
        pEdit->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(WidgetOf(*this)))
        pGroup->setTitle(text);
    else if (WidgetOf(*this) != nullptr)
        WidgetOf(*this)->setWindowTitle(text);
}

std::string CWnd::GetWindowText() const
{
    QString text;
    if (auto* pButton = qobject_cast<QAbstractButton*>(WidgetOf(*this)))
        text = pButton->text();
    else if (auto* pLabel = qobject_cast<QLabel*>(WidgetOf(*this)))
        text = pLabel->text();
    else if (auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(*this)))
        text = pEdit->text();
    else if (auto* pGroup = qobject_cast<QGroupBox*>(WidgetOf(*this)))
        text = pGroup->title();
    else if (WidgetOf(*this) != nullptr)
        text = WidgetOf(*this)->windowTitle();
    return text.toStdString();
}

void CWnd::SetFocus()
{
    if (WidgetOf(*this) != nullptr)
        WidgetOf(*this)->setFocus(Qt::OtherFocusReason);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (WidgetOf(*this) == nullptr)
        return FALSE;
    const BOOL bWasDisabled = WidgetOf(*this)->isEnabled() ? FALSE : TRUE;
    WidgetOf(*this)->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return WidgetOf(*this) != nullptr && WidgetOf(*this)->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return WidgetOf(*this) != nullptr && WidgetOf(*this)->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    return WidgetOf(*this) != nullptr && WidgetOf(*this)->isMinimized() ? TRUE : FALSE;
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    if (WidgetOf(*this) == nullptr || pRect == nullptr)
        return;
    const QRect rect =
        WidgetOf(*this)->isWindow()
            ? WidgetOf(*this)->frameGeometry()
            : QRect(WidgetOf(*this)->mapToGlobal(QPoint(0, 0)), WidgetOf(*this)->size());
    *pRect = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void CWnd::GetClientRect(CRect* pRect) const
{
    if (WidgetOf(*this) == nullptr || pRect == nullptr)
        return;
    *pRect = {0, 0, WidgetOf(*this)->width(), WidgetOf(*this)->height()};
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    if (WidgetOf(*this) == nullptr || pRect == nullptr)
        return;
    const QPoint topLeft = WidgetOf(*this)->mapFromGlobal(QPoint(pRect->left, pRect->top));
    const QPoint bottomRight = WidgetOf(*this)->mapFromGlobal(QPoint(pRect->right, pRect->bottom));
    *pRect = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (WidgetOf(*this) != nullptr)
        WidgetOf(*this)->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void CWnd::Invalidate()
{
    if (WidgetOf(*this) != nullptr)
        WidgetOf(*this)->update();
}

void CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    QWidget* pWidget = WidgetOf(*this);
    if (pWidget == nullptr)
        return;
    // The widget is the call's context: Qt drops the call when the widget
    // goes, and the widget goes with this window.
    QMetaObject::invokeMethod(
        pWidget,
        [this, pWidget, nMessage, wParam, lParam]
        {
            if (WidgetOf(*this) == pWidget)
                SendMessage(nMessage, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (QWidget* pWidget = WidgetOf(*this); pWidget != nullptr)
        pWidget->setAcceptDrops(bAccept != FALSE);
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    QWidget* pWidget = WidgetOf(*this);
    switch (nMessage)
    {
    case WM_SYSCOMMAND:
    {
        std::optional<CPoint> ptMenu;
        if (pWidget != nullptr)
        {
            const QPoint ptScreen = pWidget->mapToGlobal(QPoint(0, 0));
            ptMenu = CPoint{ptScreen.x(), ptScreen.y()};
        }
        return OwnMenuSysCommand(wParam, ptMenu);
    }
    case WM_SETICON:
    {
        const auto hIcon = reinterpret_cast<HICON>(lParam);
        HICON& hSlot = wParam == ICON_BIG ? m_hIconBig : m_hIconSmall;
        const HICON hOld = hSlot;
        hSlot = hIcon;
        if (pWidget != nullptr && hIcon != nullptr && (wParam == ICON_BIG || m_hIconBig == nullptr))
            pWidget->setWindowIcon(*IconOf(hIcon));
        return reinterpret_cast<LRESULT>(hOld);
    }
    default:
        return 0;
    }
}

BOOL CWnd::IsChecked() const
{
    auto* pButton = qobject_cast<QAbstractButton*>(WidgetOf(*this));
    return pButton != nullptr && pButton->isChecked() ? TRUE : FALSE;
}

void CWnd::SetChecked(BOOL bChecked)
{
    auto* pButton = qobject_cast<QAbstractButton*>(WidgetOf(*this));
    if (pButton == nullptr)
        return;
    // An exclusive group keeps one button checked; to check none it must let
    // go for a moment.
    QButtonGroup* pGroup = pButton->group();
    const bool bExclusive = pGroup != nullptr && pGroup->exclusive();
    if (bExclusive)
        pGroup->setExclusive(false);
    pButton->setChecked(bChecked != FALSE);
    if (bExclusive)
        pGroup->setExclusive(true);
}

void CWnd::SelectAll()
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(*this)))
        pEdit->selectAll();
}

void CWnd::LimitText(int nChars)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(WidgetOf(*this)))
        pEdit->setMaxLength(nChars);
}

CDC* CWnd::GetDC()
{
    auto* pWindow = dynamic_cast<CDialogWindow*>(WidgetOf(*this));
    return pWindow != nullptr ? pWindow->AcquireDC() : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    auto* pWindow = dynamic_cast<CDialogWindow*>(WidgetOf(*this));
    if (pWindow == nullptr || pDC == nullptr)
        return 0;
    pWindow->ReleaseDC();
    return 1;
}

CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
