// SPDX-License-Identifier: MIT
// Dialogs over Qt: the template's controls as widgets on a CDialogWindow,
// run in a local event loop.
#include "platform/window/Dialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/DialogWindow.h"
#include "platform/qt/OwnerLock.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/ScrollViewQt.h"
#include "platform/window/Resource.h"

namespace
{
QWidget* BuildControl(CDialog& dlg, const DialogItem& item, const QFont& font)
{
    CDialogWindow* pParent = dlg.m_pState->pWindow.get();
    const QString text = QString::fromUtf8(item.lpszText != nullptr ? item.lpszText : "");
    const bool bTabStop = (item.dwStyle & WS_TABSTOP) != 0;
    QWidget* pControl = nullptr;
    switch (KindOf(item))
    {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    {
        auto* pButton = new QPushButton(text, pParent);
        // Enter is the dialog's to handle, as the dialog manager does.
        pButton->setAutoDefault(false);
        pButton->setDefault(KindOf(item) == ControlKind::DefPushButton);
        const int nID = item.nID;
        QObject::connect(pButton, &QPushButton::clicked, pParent,
                         [&dlg, nID] { dlg.SendMessage(WM_COMMAND, static_cast<WORD>(nID)); });
        pControl = pButton;
        break;
    }
    case ControlKind::RadioButton:
    {
        auto* pRadio = new QRadioButton(text, pParent);
        pRadio->setAutoExclusive(false);
        const int nID = item.nID;
        QObject::connect(pRadio, &QRadioButton::clicked, pParent,
                         [&dlg, nID] { dlg.SendMessage(WM_COMMAND, static_cast<WORD>(nID)); });
        pControl = pRadio;
        break;
    }
    case ControlKind::GroupBox:
        pControl = new QGroupBox(text, pParent);
        break;
    case ControlKind::Text:
    {
        auto* pLabel = new QLabel(text, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        // A left-aligned text wraps at the end of its line, as the dialog
        // manager's does, rather than being cut at its edge; one centred
        // vertically stays on its line.
        pLabel->setWordWrap((item.dwStyle & SS_CENTERIMAGE) == 0);
        pLabel->setAlignment(
            Qt::AlignLeft |
            ((item.dwStyle & SS_CENTERIMAGE) != 0 ? Qt::AlignVCenter : Qt::AlignTop));
        pControl = pLabel;
        break;
    }
    case ControlKind::Icon:
    {
        auto* pLabel = new QLabel(pParent);
        if (HICON hIcon = AfxLoadIcon(text.toUInt()); hIcon != nullptr)
            pLabel->setPixmap(IconOf(hIcon)->pixmap(GetSystemMetrics(SM_CXICON)));
        pControl = pLabel;
        break;
    }
    case ControlKind::Frame:
    {
        auto* pFrame = new QFrame(pParent);
        pFrame->setFrameStyle(
            QFrame::Box |
            ((item.dwStyle & SS_TYPEMASK) == SS_ETCHEDFRAME ? QFrame::Sunken : QFrame::Plain));
        pControl = pFrame;
        break;
    }
    case ControlKind::Edit:
    {
        auto* pEdit = new QLineEdit(text, pParent);
        pEdit->setFrame((item.dwStyle & WS_BORDER) != 0);
        pControl = pEdit;
        break;
    }
    case ControlKind::View:
        pControl = new CScrollViewWidget(dlg, item.nID, pParent);
        break;
    }

    pControl->setFont(font);
    pParent->WatchControl(pControl);
    pControl->setProperty("ctrlId", item.nID);
    if (item.nID != IDC_STATIC)
        pControl->setObjectName(QString::number(item.nID));
    QRect rect = MapDialogRect(dlg.m_units, item.x, item.y, item.cx, item.cy);
    if (KindOf(item) == ControlKind::Icon) // an icon control takes the icon's size
        rect.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    pControl->setGeometry(rect);

    // Tab stops take the focus by Tab and by click; buttons that are no tab
    // stop take it by click only; the rest never.
    switch (KindOf(item))
    {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::View:
        pControl->setFocusPolicy(bTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    default:
        pControl->setFocusPolicy(Qt::NoFocus);
        break;
    }
    return pControl;
}

void BuildWindow(CDialog& dlg)
{
    const DialogTemplate& dlgTemplate = dlg.m_template;
    Qt::WindowFlags flags =
        (dlgTemplate.dwExStyle & WS_EX_APPWINDOW) != 0 ? Qt::Window : Qt::Dialog;
    // A caption and a close box; a fixed frame unless the template asks for
    // a sizing one, and a maximise box only where it asks for one.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((dlgTemplate.dwStyle & WS_SYSMENU) != 0)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool bSizable = (dlgTemplate.dwStyle & WS_THICKFRAME) != 0;
    if (bSizable && (dlgTemplate.dwStyle & WS_MAXIMIZEBOX) != 0)
        flags |= Qt::WindowMaximizeButtonHint;
    dlg.m_pState = std::make_unique<CDialogState>();
    CDialogState& state = *dlg.m_pState;
    state.pWindow = std::make_unique<CDialogWindow>(dlg, nullptr, flags);
    CDialogWindow* pWindow = state.pWindow.get();
    dlg.Attach(HwndOf(pWindow));
    if ((dlgTemplate.dwStyle & WS_SYSMENU) != 0)
        dlg.m_pSystemMenu = std::make_unique<CMenu>(CMenu::SystemMenuDefault());

    const QFont font = DialogFont(dlgTemplate.lpszFaceName, dlgTemplate.nPointSize);
    pWindow->setFont(font);
    dlg.m_units = BaseUnitsOf(font);
    pWindow->setWindowTitle(QString::fromUtf8(dlgTemplate.lpszCaption));
    const QSize size = MapDialogRect(dlg.m_units, 0, 0, dlgTemplate.cx, dlgTemplate.cy).size();
    if (bSizable)
    {
        // No larger than the screen, whatever the scale factor makes of the
        // units, with room for the title bar and the frame round the window.
        QSize start = size;
        if (const QScreen* pScreen = QGuiApplication::primaryScreen(); pScreen != nullptr)
        {
            const QStyle* pStyle = pWindow->style();
            const int nFrame = 2 * pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QSize frame(nFrame, nFrame + pStyle->pixelMetric(QStyle::PM_TitleBarHeight));
            start = start.boundedTo(pScreen->availableSize() - frame);
        }
        pWindow->resize(start);
        pWindow->setMinimumSize(start / 2);
    }
    else
    {
        pWindow->setFixedSize(size);
    }

    QButtonGroup* pGroup = nullptr;
    QWidget* pPreviousStop = nullptr;
    for (const DialogItem& item : dlgTemplate.items)
    {
        QWidget* pControl = BuildControl(dlg, item, font);
        state.controls.emplace_back(pControl);
        // A radio group begins at a button with WS_GROUP and ends at the next
        // control with WS_GROUP.
        if ((item.dwStyle & WS_GROUP) != 0)
            pGroup = nullptr;
        if (auto* pRadio = qobject_cast<QRadioButton*>(pControl))
        {
            if (pGroup == nullptr)
                pGroup = new QButtonGroup(pWindow);
            pGroup->addButton(pRadio);
        }
        if (pControl->focusPolicy() != Qt::NoFocus)
        {
            if (pPreviousStop != nullptr)
                QWidget::setTabOrder(pPreviousStop, pControl);
            pPreviousStop = pControl;
        }
    }
    pWindow->RaiseSurface();
}

// Builds, places, initialises and shows the window.
void Start(CDialog& dlg, QWidget* pOwner, bool bModal)
{
    dlg.m_nModalResult = -1;
    BuildWindow(dlg);
    CDialogWindow* pWindow = dlg.m_pState->pWindow.get();
    if (bModal)
        pWindow->setWindowModality(Qt::ApplicationModal);
    SetTransientOwner(pWindow, pOwner);
    CentreWindow(pWindow, pOwner);
    const BOOL bSetFocus = dlg.OnInitDialog();
    if (dlg.m_nModalResult != -1)
        return; // ended while it was being set up
    pWindow->show();
    pWindow->activateWindow();
    if (bSetFocus == FALSE)
        return;
    // The first tab stop takes the focus.
    const auto& controls = dlg.m_pState->controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        QWidget* pControl = controls[i].data();
        if (pControl != nullptr && (dlg.m_template.items[i].dwStyle & WS_TABSTOP) != 0 &&
            pControl->isEnabled() && pControl->isVisible())
        {
            pControl->setFocus(Qt::TabFocusReason);
            // As the dialog manager does, an edit field given the focus this
            // way has its whole text selected (typing replaces it).
            if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
                pEdit->selectAll();
            return;
        }
    }
}

QWidget* OwnerWidget(const CDialog& dlg)
{
    const CWnd* pOwner = dlg.OwnerWnd();
    return pOwner != nullptr ? WidgetOf(*pOwner) : nullptr;
}
} // namespace

CDialog::CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd)
    : m_template(dlgTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

BOOL CDialog::Create()
{
    if (m_pState)
        return FALSE;
    Start(*this, OwnerWidget(*this), false);
    return TRUE;
}

int CDialog::DoModal()
{
    if (m_pState)
        return -1;
    QWidget* pOwner = OwnerWidget(*this);
    const COwnerLock lock(pOwner);
    Start(*this, pOwner, true);
    if (m_nModalResult == -1)
    {
        QEventLoop loop;
        m_pState->pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (m_pState)
            m_pState->pLoop = nullptr;
    }
    const int nResult = m_nModalResult;
    DestroyWindow();
    return nResult;
}

void CDialog::DestroyWindow()
{
    Detach();
    m_pSystemMenu.reset();
    m_pState.reset();
}

DialogBaseUnits CDialog::TextUnitsAt(int nPercent) const
{
    if (nPercent == 100 || nPercent <= 0)
        return m_units;
    return BaseUnitsOf(ScaledDialogFont(m_template, nPercent));
}

void CDialog::ScaleFont(int nPercent)
{
    if (!m_pState || nPercent <= 0)
        return;
    const QFont font = ScaledDialogFont(m_template, nPercent);
    m_pState->pWindow->setFont(font);
    for (const QPointer<QWidget>& pControl : m_pState->controls)
        if (pControl != nullptr)
            pControl->setFont(font);
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (!m_pState)
        return;
    m_pState->pWindow->hide();
    if (m_pState->pLoop != nullptr)
        m_pState->pLoop->exit(nResult);
}

QWidget* ControlAt(const CDialog& dlg, std::size_t nIndex)
{
    if (!dlg.m_pState || nIndex >= dlg.m_pState->controls.size())
        return nullptr;
    return dlg.m_pState->controls[nIndex].data();
}

QPushButton* DefaultPushButton(const CDialog& dlg)
{
    const std::size_t nControls = dlg.m_pState ? dlg.m_pState->controls.size() : 0;
    for (std::size_t i = 0; i < nControls; ++i)
        if (KindOf(dlg.m_template.items[i]) == ControlKind::DefPushButton)
            return qobject_cast<QPushButton*>(ControlAt(dlg, i));
    return nullptr;
}
