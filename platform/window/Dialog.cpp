// SPDX-License-Identifier: MIT
// What a dialog does alike on every back end: its commands, the close
// request, the owner it is shown over and its data exchange.
#include "platform/window/Dialog.h"

#include "platform/window/DataExchange.h"
#include "platform/window/WinApp.h"

CWnd* CDialog::OwnerWnd() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd;
    if (CWinApp* pApp = AfxGetApp();
        pApp != nullptr && pApp->m_pMainWnd != static_cast<const CWnd*>(this))
        return pApp->m_pMainWnd;
    return nullptr;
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

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (GetSafeHwnd() == nullptr)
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
