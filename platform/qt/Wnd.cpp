// SPDX-License-Identifier: MIT
#include "platform/qt/Wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "platform/core/MessageBox.h"
#include "platform/qt/DialogWindow.h"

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

CWnd::~CWnd() = default;

void CWnd::Attach(QWidget* pWidget)
{
    m_pWidget = pWidget;
    m_items.clear();
}

void CWnd::Detach()
{
    m_pWidget = nullptr;
    m_items.clear();
}

int CWnd::GetDlgCtrlID() const
{
    return ControlIdOf(m_pWidget.data());
}

CWnd* CWnd::GetDlgItem(int nID)
{
    QWidget* pControl = FindControl(m_pWidget.data(), nID);
    if (pControl == nullptr)
        return nullptr;
    std::unique_ptr<CWnd>& pItem = m_items[nID];
    if (!pItem)
        pItem = std::make_unique<CWnd>();
    if (pItem->GetSafeWidget() != pControl)
        pItem->Attach(pControl);
    return pItem.get();
}

void CWnd::SetWindowText(const std::string& strText)
{
    const QString text = QString::fromStdString(strText);
    if (auto* pButton = qobject_cast<QAbstractButton*>(m_pWidget.data()))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(m_pWidget.data()))
        pLabel->setText(text);
    else if (auto* pEdit = qobject_cast<QLineEdit*>(m_pWidget.data()))
        pEdit->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(m_pWidget.data()))
        pGroup->setTitle(text);
    else if (m_pWidget)
        m_pWidget->setWindowTitle(text);
}

std::string CWnd::GetWindowText() const
{
    QString text;
    if (auto* pButton = qobject_cast<QAbstractButton*>(m_pWidget.data()))
        text = pButton->text();
    else if (auto* pLabel = qobject_cast<QLabel*>(m_pWidget.data()))
        text = pLabel->text();
    else if (auto* pEdit = qobject_cast<QLineEdit*>(m_pWidget.data()))
        text = pEdit->text();
    else if (auto* pGroup = qobject_cast<QGroupBox*>(m_pWidget.data()))
        text = pGroup->title();
    else if (m_pWidget)
        text = m_pWidget->windowTitle();
    return text.toStdString();
}

void CWnd::SetFocus()
{
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL bWasDisabled = m_pWidget->isEnabled() ? FALSE : TRUE;
    m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pWidget && m_pWidget->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    return m_pWidget && m_pWidget->isMinimized() ? TRUE : FALSE;
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    if (!m_pWidget || pRect == nullptr)
        return;
    const QRect rect = m_pWidget->isWindow()
                           ? m_pWidget->frameGeometry()
                           : QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
    *pRect = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void CWnd::GetClientRect(CRect* pRect) const
{
    if (!m_pWidget || pRect == nullptr)
        return;
    *pRect = {0, 0, m_pWidget->width(), m_pWidget->height()};
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    if (!m_pWidget || pRect == nullptr)
        return;
    const QPoint topLeft = m_pWidget->mapFromGlobal(QPoint(pRect->left, pRect->top));
    const QPoint bottomRight = m_pWidget->mapFromGlobal(QPoint(pRect->right, pRect->bottom));
    *pRect = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

void CWnd::Invalidate()
{
    if (m_pWidget)
        m_pWidget->update();
}

LRESULT CWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (DispatchMapped(nMessage, wParam, lParam, lResult))
        return lResult;
    return DefWindowProc(nMessage, wParam, lParam);
}

void CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    QWidget* pWidget = GetSafeWidget();
    if (pWidget == nullptr)
        return;
    // The widget is the call's context: Qt drops the call when the widget
    // goes, and the widget goes with this window.
    QMetaObject::invokeMethod(
        pWidget,
        [this, pWidget, nMessage, wParam, lParam]
        {
            if (GetSafeWidget() == pWidget)
                SendMessage(nMessage, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (QWidget* pWidget = GetSafeWidget(); pWidget != nullptr)
        pWidget->setAcceptDrops(bAccept != FALSE);
}

LRESULT CWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage)
    {
    case WM_SYSCOMMAND:
        switch (static_cast<UINT>(wParam) & 0xFFF0)
        {
        case SC_CLOSE:
            SendMessage(WM_CLOSE);
            break;
        case SC_KEYMENU:
            if (m_pWidget)
                ShowSystemMenu(m_pWidget->mapToGlobal(QPoint(0, 0)));
            break;
        default:
            break;
        }
        return 0;
    case WM_SETICON:
    {
        const auto hIcon = reinterpret_cast<HICON>(lParam);
        HICON& hSlot = wParam == ICON_BIG ? m_hIconBig : m_hIconSmall;
        const HICON hOld = hSlot;
        hSlot = hIcon;
        if (m_pWidget && hIcon != nullptr && (wParam == ICON_BIG || m_hIconBig == nullptr))
            m_pWidget->setWindowIcon(*hIcon);
        return reinterpret_cast<LRESULT>(hOld);
    }
    default:
        return 0;
    }
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnClose()
{
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnPaint()
{
    DefWindowProc(WM_PAINT, 0, 0);
}

int CWnd::MessageBox(const std::string& strText, const std::string& strCaption, UINT nType)
{
    return PlatformMessageBox(m_pWidget.data(), strText, strCaption, nType);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!m_pSystemMenu)
        return nullptr;
    if (bRevert != FALSE)
    {
        *m_pSystemMenu = CMenu::SystemMenuDefault();
        return nullptr;
    }
    return m_pSystemMenu.get();
}

void CWnd::ShowSystemMenu(QPoint ptScreen)
{
    if (!m_pSystemMenu || !m_pWidget)
        return;
    const UINT nID = m_pSystemMenu->TrackPopupMenu(ptScreen, m_pWidget.data());
    if (nID != 0)
        SendMessage(WM_SYSCOMMAND, nID, 0);
}

CDC* CWnd::GetDC()
{
    auto* pWindow = dynamic_cast<CDialogWindow*>(m_pWidget.data());
    return pWindow != nullptr ? pWindow->AcquireDC() : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    auto* pWindow = dynamic_cast<CDialogWindow*>(m_pWidget.data());
    if (pWindow == nullptr || pDC == nullptr)
        return 0;
    pWindow->ReleaseDC();
    return 1;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(
        WM_SETICON, bBigIcon != FALSE ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return bBigIcon != FALSE ? m_hIconBig : m_hIconSmall;
}

int CButton::GetCheck() const
{
    auto* pButton = qobject_cast<QAbstractButton*>(GetSafeWidget());
    return pButton != nullptr && pButton->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int nCheck)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(GetSafeWidget()))
        pButton->setChecked(nCheck != 0);
}
