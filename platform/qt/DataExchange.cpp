// SPDX-License-Identifier: MIT
#include "platform/qt/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Dialog.h"

std::string FormatMessageText(const char* lpszFormat, const std::string& str1,
                              const std::string& str2)
{
    std::string strText = lpszFormat;
    if (auto nAt = strText.find("%1"); nAt != std::string::npos)
        strText.replace(nAt, 2, str1);
    if (auto nAt = strText.find("%2"); nAt != std::string::npos)
        strText.replace(nAt, 2, str2);
    return strText;
}

CDataExchange::CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

QWidget* CDataExchange::PrepareCtrl(int nIDC)
{
    if (m_bFailed)
        return nullptr;
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return FindControl(m_pDlgWnd->GetSafeWidget(), nIDC);
}

QWidget* CDataExchange::PrepareEditCtrl(int nIDC)
{
    QWidget* pControl = PrepareCtrl(nIDC);
    if (pControl != nullptr)
        m_bEditLastControl = TRUE;
    return pControl;
}

void CDataExchange::Refuse(const std::string& strMessage)
{
    PlatformMessageBox(m_pDlgWnd->GetSafeWidget(), strMessage, std::string(),
                       MB_OK | MB_ICONEXCLAMATION);
    Fail();
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    QWidget* pControl = FindControl(m_pDlgWnd->GetSafeWidget(), m_idLastControl);
    if (pControl == nullptr)
        return;
    pControl->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl); pEdit != nullptr && m_bEditLastControl)
        pEdit->selectAll();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CButton& rControl)
{
    // Attaches on the first exchange only.
    if (pDX->m_bFailed || rControl.GetSafeWidget() != nullptr)
        return;
    if (QWidget* pControl = pDX->PrepareCtrl(nIDC); pControl != nullptr)
        rControl.Attach(pControl);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX->PrepareEditCtrl(nIDC) == nullptr)
        return;
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (pDX->m_bSaveAndValidate != FALSE)
        value = pItem->GetWindowText();
    else
        pItem->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    if (pDX->PrepareEditCtrl(nIDC) == nullptr)
        return;
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (pDX->m_bSaveAndValidate == FALSE)
    {
        pItem->SetWindowText(std::to_string(value));
        return;
    }
    const auto nRead = ReadUnsignedText(pItem->GetWindowText());
    if (!nRead || *nRead > 255)
    {
        pDX->Refuse(kParseByteMessage);
        return;
    }
    value = static_cast<BYTE>(*nRead);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    if (pDX->PrepareEditCtrl(nIDC) == nullptr)
        return;
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (pDX->m_bSaveAndValidate == FALSE)
    {
        pItem->SetWindowText(std::to_string(value));
        return;
    }
    const auto nRead = ReadUnsignedText(pItem->GetWindowText());
    if (!nRead)
    {
        pDX->Refuse(kParseUIntMessage);
        return;
    }
    value = *nRead;
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->PrepareCtrl(nIDC) == nullptr)
        return;
    const CDialog& dlg = *pDX->m_pDlgWnd;
    const auto items = dlg.m_template.items;
    std::size_t nFirst = 0;
    while (nFirst < items.size() && items[nFirst].nID != nIDC)
        ++nFirst;

    // The buttons of the group, in template order.
    std::vector<QRadioButton*> buttons;
    for (std::size_t i = nFirst; i < items.size(); ++i)
    {
        if (i > nFirst && (items[i].dwStyle & WS_GROUP) != 0)
            break;
        if (auto* pRadio = qobject_cast<QRadioButton*>(dlg.ControlAt(i)))
            buttons.push_back(pRadio);
    }

    if (pDX->m_bSaveAndValidate != FALSE)
    {
        value = -1;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value = static_cast<int>(i);
        return;
    }
    // An exclusive group keeps one button checked; to check none it must
    // let go for a moment.
    QButtonGroup* pGroup = buttons.empty() ? nullptr : buttons.front()->group();
    if (pGroup != nullptr)
        pGroup->setExclusive(false);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(static_cast<int>(i) == value);
    if (pGroup != nullptr)
        pGroup->setExclusive(true);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate == FALSE)
    {
        if (auto* pEdit = qobject_cast<QLineEdit*>(
                FindControl(pDX->m_pDlgWnd->GetSafeWidget(), pDX->m_idLastControl)))
            pEdit->setMaxLength(nChars);
        return;
    }
    if (QString::fromStdString(value).size() > nChars)
        pDX->Refuse(FormatMessageText(kTooLongMessage, std::to_string(nChars)));
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    if (pDX->m_bFailed || pDX->m_bSaveAndValidate == FALSE)
        return;
    if (value < minVal || value > maxVal)
        pDX->Refuse(
            FormatMessageText(kRangeMessage, std::to_string(minVal), std::to_string(maxVal)));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bFailed || pDX->m_bSaveAndValidate == FALSE)
        return;
    if (value < minVal || value > maxVal)
        pDX->Refuse(
            FormatMessageText(kRangeMessage, std::to_string(minVal), std::to_string(maxVal)));
}
