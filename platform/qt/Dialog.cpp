// SPDX-License-Identifier: MIT
#include "platform/qt/Dialog.h"

#include <QButtonGroup>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogWindow.h"
#include "platform/qt/OwnerLock.h"
#include "platform/qt/Resource.h"
#include "platform/qt/WinApp.h"

ControlKind KindOf(const DialogItem& item)
{
    switch (item.nClass)
    {
    case ControlClass::Button:
        switch (item.dwStyle & BS_TYPEMASK)
        {
        case BS_DEFPUSHBUTTON:
            return ControlKind::DefPushButton;
        case BS_AUTORADIOBUTTON:
            return ControlKind::RadioButton;
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        default:
            return ControlKind::PushButton;
        }
    case ControlClass::Static:
        switch (item.dwStyle & SS_TYPEMASK)
        {
        case SS_ICON:
            return ControlKind::Icon;
        case SS_BLACKFRAME:
        case SS_ETCHEDFRAME:
            return ControlKind::Frame;
        default:
            return ControlKind::Text;
        }
    case ControlClass::Edit:
        return ControlKind::Edit;
    }
    return ControlKind::Text;
}

CDialog::CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd)
    : m_template(dlgTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

QWidget* CDialog::OwnerWidget() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeWidget();
    if (const CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd != nullptr &&
                                           pApp->m_pMainWnd != static_cast<const CWnd*>(this))
        return pApp->m_pMainWnd->GetSafeWidget();
    return nullptr;
}

QWidget* CDialog::BuildControl(const DialogItem& item, const QFont& font)
{
    QWidget* pParent = m_pWindow.get();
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
                         [this, nID] { SendMessage(WM_COMMAND, static_cast<WORD>(nID)); });
        pControl = pButton;
        break;
    }
    case ControlKind::RadioButton:
    {
        auto* pRadio = new QRadioButton(text, pParent);
        pRadio->setAutoExclusive(false);
        const int nID = item.nID;
        QObject::connect(pRadio, &QRadioButton::clicked, pParent,
                         [this, nID] { SendMessage(WM_COMMAND, static_cast<WORD>(nID)); });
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
            pLabel->setPixmap(hIcon->pixmap(GetSystemMetrics(SM_CXICON)));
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
    }

    pControl->setFont(font);
    m_pWindow->WatchControl(pControl);
    pControl->setProperty("ctrlId", item.nID);
    if (item.nID != IDC_STATIC)
        pControl->setObjectName(QString::number(item.nID));
    QRect rect = MapDialogRect(m_units, item.x, item.y, item.cx, item.cy);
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
        pControl->setFocusPolicy(bTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    default:
        pControl->setFocusPolicy(Qt::NoFocus);
        break;
    }
    return pControl;
}

void CDialog::BuildWindow()
{
    Qt::WindowFlags flags = (m_template.dwExStyle & WS_EX_APPWINDOW) != 0 ? Qt::Window : Qt::Dialog;
    // A fixed frame: a caption and a close box, no minimise or maximise box.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((m_template.dwStyle & WS_SYSMENU) != 0)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    m_pWindow = std::make_unique<CDialogWindow>(*this, nullptr, flags);
    Attach(m_pWindow.get());
    if ((m_template.dwStyle & WS_SYSMENU) != 0)
        m_pSystemMenu = std::make_unique<CMenu>(CMenu::SystemMenuDefault());

    const QFont font = DialogFont(m_template.lpszFaceName, m_template.nPointSize);
    m_pWindow->setFont(font);
    m_units = BaseUnitsOf(font);
    m_pWindow->setWindowTitle(QString::fromUtf8(m_template.lpszCaption));
    m_pWindow->setFixedSize(MapDialogRect(m_units, 0, 0, m_template.cx, m_template.cy).size());

    m_controls.clear();
    QButtonGroup* pGroup = nullptr;
    QWidget* pPreviousStop = nullptr;
    for (const DialogItem& item : m_template.items)
    {
        QWidget* pControl = BuildControl(item, font);
        m_controls.emplace_back(pControl);
        // A radio group begins at a button with WS_GROUP and ends at the next
        // control with WS_GROUP.
        if ((item.dwStyle & WS_GROUP) != 0)
            pGroup = nullptr;
        if (auto* pRadio = qobject_cast<QRadioButton*>(pControl))
        {
            if (pGroup == nullptr)
                pGroup = new QButtonGroup(m_pWindow.get());
            pGroup->addButton(pRadio);
        }
        if (pControl->focusPolicy() != Qt::NoFocus)
        {
            if (pPreviousStop != nullptr)
                QWidget::setTabOrder(pPreviousStop, pControl);
            pPreviousStop = pControl;
        }
    }
    m_pWindow->RaiseSurface();
}

void CDialog::PlaceWindow(QWidget* pOwner)
{
    SetTransientOwner(m_pWindow.get(), pOwner);
    CentreWindow(m_pWindow.get(), pOwner);
}

void CDialog::Start(QWidget* pOwner, bool bModal)
{
    m_nModalResult = -1;
    BuildWindow();
    if (bModal)
        m_pWindow->setWindowModality(Qt::ApplicationModal);
    PlaceWindow(pOwner);
    const BOOL bSetFocus = OnInitDialog();
    if (m_nModalResult != -1)
        return; // ended while it was being set up
    m_pWindow->show();
    m_pWindow->activateWindow();
    if (bSetFocus == FALSE)
        return;
    // The first tab stop takes the focus.
    for (std::size_t i = 0; i < m_controls.size(); ++i)
    {
        QWidget* pControl = m_controls[i].data();
        if (pControl != nullptr && (m_template.items[i].dwStyle & WS_TABSTOP) != 0 &&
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

BOOL CDialog::Create()
{
    if (m_pWindow)
        return FALSE;
    Start(OwnerWidget(), false);
    return TRUE;
}

int CDialog::DoModal()
{
    if (m_pWindow)
        return -1;
    QWidget* pOwner = OwnerWidget();
    const COwnerLock lock(pOwner);
    Start(pOwner, true);
    if (m_nModalResult == -1)
    {
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pLoop = nullptr;
    }
    const int nResult = m_nModalResult;
    DestroyWindow();
    return nResult;
}

void CDialog::DestroyWindow()
{
    m_controls.clear();
    Detach();
    m_pSystemMenu.reset();
    m_pWindow.reset();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE) == FALSE)
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_pWindow)
        m_pWindow->hide();
    if (m_pLoop != nullptr)
        m_pLoop->exit(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_pWindow)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

const DialogItem* CDialog::FindItem(int nID) const
{
    for (const DialogItem& item : m_template.items)
        if (item.nID == nID)
            return &item;
    return nullptr;
}

QWidget* CDialog::ControlAt(std::size_t nIndex) const
{
    return nIndex < m_controls.size() ? m_controls[nIndex].data() : nullptr;
}

QPushButton* CDialog::DefaultPushButton() const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (KindOf(m_template.items[i]) == ControlKind::DefPushButton)
            return qobject_cast<QPushButton*>(m_controls[i].data());
    return nullptr;
}

LRESULT CDialog::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage)
    {
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
            OnOK();
            break;
        case IDCANCEL:
            OnCancel();
            break;
        case ID_HELP:
            if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
                pApp->SendCommand(ID_HELP);
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        // A dialog turns the close request into the Cancel command.
        SendMessage(WM_COMMAND, IDCANCEL);
        return 0;
    default:
        return CWnd::DefWindowProc(nMessage, wParam, lParam);
    }
}
