// SPDX-License-Identifier: MIT
#include "platform/qt/DialogWindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>

#include "platform/qt/QtWindow.h"
#include "platform/window/DropFiles.h"

namespace
{
// The local files a drag carries; none when it carries anything else.
DropFiles LocalFiles(const QMimeData* pData)
{
    DropFiles drop;
    if (pData == nullptr || !pData->hasUrls())
        return drop;
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            drop.files.push_back(url.toLocalFile().toStdString());
    return drop;
}
} // namespace

// The layer that shows the surface: above every control, transparent where
// nothing was drawn, and never in the way of the mouse.
class CSurfaceView : public QWidget
{
public:
    explicit CSurfaceView(CDialogWindow& window) : QWidget(&window), m_window(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        if (m_window.m_surface.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(pEvent->rect(), m_window.m_surface, pEvent->rect());
    }

private:
    CDialogWindow& m_window;
};

CDialogWindow::CDialogWindow(CDialog& dialog, QWidget* pParent, Qt::WindowFlags flags)
    : QDialog(pParent, flags), m_dialog(dialog), m_pSurfaceView(new CSurfaceView(*this))
{
}

void CDialogWindow::WatchControl(QWidget* pControl)
{
    pControl->installEventFilter(this);
}

bool CDialogWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Alt+Space belongs to the window, not to the control with the focus (a
    // button would take the Space as a click).
    if (pEvent->type() == QEvent::KeyPress)
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Space &&
            (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier)
        {
            m_dialog.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CDialogWindow::RaiseSurface()
{
    m_pSurfaceView->setGeometry(rect());
    m_pSurfaceView->raise();
}

CDialogWindow::~CDialogWindow() = default;

void CDialogWindow::EnsureSurface()
{
    if (m_surface.size() == size())
        return;
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    if (!m_surface.isNull())
    {
        QPainter painter(&surface);
        painter.drawImage(0, 0, m_surface);
    }
    m_surface = std::move(surface);
}

CDC* CDialogWindow::AcquireDC()
{
    if (m_pPainter)
        return nullptr;
    EnsureSurface();
    m_pPainter = std::make_unique<QPainter>(&m_surface);
    m_dc.m_hDC = m_pPainter.get();
    return &m_dc;
}

void CDialogWindow::ReleaseDC()
{
    m_pPainter.reset();
    m_dc.m_hDC = nullptr;
    // Drawing during painting is shown by that painting itself.
    if (!m_bPainting)
        m_pSurfaceView->update();
}

void CDialogWindow::paintEvent(QPaintEvent* pEvent)
{
    EnsureSurface();
    {
        // Painting starts by erasing what it repaints.
        QPainter eraser(&m_surface);
        eraser.setCompositionMode(QPainter::CompositionMode_Source);
        eraser.fillRect(pEvent->rect(), Qt::transparent);
    }
    m_bPainting = true;
    m_dialog.SendMessage(WM_PAINT);
    m_bPainting = false;
    // The surface view, painted after this window and its controls, shows it.
}

void CDialogWindow::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    m_pSurfaceView->setGeometry(rect());
    m_dialog.SendMessage(WM_SIZE, 0, MAKELPARAM(width(), height()));
}

void CDialogWindow::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // What reaches the window itself: its background, and the controls
    // that take no clicks (group boxes, texts, frames).
    if (pEvent->button() != Qt::LeftButton)
    {
        QDialog::mouseDoubleClickEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    m_dialog.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x(), pt.y()));
    pEvent->accept();
}

void CDialogWindow::ShowSystemMenu(QPoint ptScreen)
{
    m_dialog.ShowSystemMenu({ptScreen.x(), ptScreen.y()});
}

void CDialogWindow::PressEnter()
{
    // The focused push button, else the default push button, else the OK
    // command, which needs no control of its own.
    if (auto* pFocus = qobject_cast<QPushButton*>(focusWidget()); pFocus != nullptr)
    {
        if (pFocus->isEnabled())
            pFocus->click();
        return;
    }
    if (QPushButton* pDefault = DefaultPushButton(m_dialog); pDefault != nullptr)
    {
        if (pDefault->isEnabled())
            pDefault->click();
        return;
    }
    m_dialog.SendMessage(WM_COMMAND, IDOK);
}

void CDialogWindow::keyPressEvent(QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers =
        pEvent->modifiers() & ~Qt::KeypadModifier & ~Qt::GroupSwitchModifier;
    const int nKey = pEvent->key();
    if ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        PressEnter();
    else if (nKey == Qt::Key_Space && modifiers == Qt::AltModifier)
        m_dialog.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
    else if (nKey == Qt::Key_Escape && modifiers == Qt::NoModifier)
        m_dialog.SendMessage(WM_COMMAND, IDCANCEL);
    else if (nKey == Qt::Key_Menu || (nKey == Qt::Key_F10 && modifiers == Qt::ShiftModifier))
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
    else if (nKey == Qt::Key_F1 && modifiers == Qt::NoModifier)
        m_dialog.SendMessage(WM_COMMAND, ID_HELP);
    else
    {
        // Past QDialog's: it would accept or reject the dialog by itself.
        QWidget::keyPressEvent(pEvent); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    pEvent->accept();
}

void CDialogWindow::closeEvent(QCloseEvent* pEvent)
{
    // The close box asks; the dialog decides (WM_CLOSE) and ends itself.
    pEvent->ignore();
    if (m_dialog.m_nModalResult == -1)
        m_dialog.SendMessage(WM_CLOSE);
}

void CDialogWindow::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // A right click on the window's own background opens the window menu;
    // the keyboard's menu keys arrive as key presses.
    if (pEvent->reason() != QContextMenuEvent::Mouse)
        return;
    const QWidget* pChild = childAt(pEvent->pos());
    if (pChild == nullptr || qobject_cast<const QGroupBox*>(pChild) != nullptr ||
        qobject_cast<const QLabel*>(pChild) != nullptr)
        ShowSystemMenu(pEvent->globalPos());
    pEvent->accept();
}

void CDialogWindow::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!LocalFiles(pEvent->mimeData()).files.empty())
        pEvent->acceptProposedAction();
}

void CDialogWindow::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!LocalFiles(pEvent->mimeData()).files.empty())
        pEvent->acceptProposedAction();
}

void CDialogWindow::dropEvent(QDropEvent* pEvent)
{
    const DropFiles drop = LocalFiles(pEvent->mimeData());
    if (drop.files.empty())
        return;
    pEvent->acceptProposedAction();
    m_dialog.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
}
