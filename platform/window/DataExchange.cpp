// SPDX-License-Identifier: MIT
#include "platform/window/DataExchange.h"

#include <climits>
#include <optional>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/window/Dialog.h"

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

std::size_t EditTextLength(const std::string& strText)
{
    std::size_t nUnits = 0;
    for (const char c : strText)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            ++nUnits; // a character starts here
        if (byte >= 0xF0)
            ++nUnits; // beyond the basic plane: a surrogate pair
    }
    return nUnits;
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    if (m_bFailed)
        return nullptr;
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    const CWnd* pControl = m_pDlgWnd->GetDlgItem(nIDC);
    return pControl != nullptr ? pControl->GetSafeHwnd() : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND hControl = PrepareCtrl(nIDC);
    if (hControl != nullptr)
        m_bEditLastControl = TRUE;
    return hControl;
}

void CDataExchange::Refuse(const std::string& strMessage)
{
    PlatformMessageBox(m_pDlgWnd->GetSafeHwnd(), strMessage, std::string(),
                       MB_OK | MB_ICONEXCLAMATION);
    Fail();
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    CWnd* pControl = m_pDlgWnd->GetDlgItem(m_idLastControl);
    if (pControl == nullptr)
        return;
    pControl->SetFocus();
    if (m_bEditLastControl != FALSE)
        pControl->SelectAll();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Attaches on the first exchange only.
    if (pDX->m_bFailed || rControl.GetSafeHwnd() != nullptr)
        return;
    if (const HWND hControl = pDX->PrepareCtrl(nIDC); hControl != nullptr)
        rControl.Attach(hControl);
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

namespace
{
// An unsigned number up to nMax in an edit control, written or read back;
// text that is not one is refused with the message.
std::optional<UINT> ExchangeUnsigned(CDataExchange* pDX, int nIDC, UINT nValue, UINT nMax,
                                     const char* pszMessage)
{
    if (pDX->PrepareEditCtrl(nIDC) == nullptr)
        return std::nullopt;
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (pDX->m_bSaveAndValidate == FALSE)
    {
        pItem->SetWindowText(std::to_string(nValue));
        return std::nullopt;
    }
    const auto nRead = ReadUnsignedText(pItem->GetWindowText());
    if (!nRead || *nRead > nMax)
    {
        pDX->Refuse(pszMessage);
        return std::nullopt;
    }
    return nRead;
}
} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    if (const auto nRead = ExchangeUnsigned(pDX, nIDC, value, 255, kParseByteMessage))
        value = static_cast<BYTE>(*nRead);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    if (const auto nRead = ExchangeUnsigned(pDX, nIDC, value, UINT_MAX, kParseUIntMessage))
        value = *nRead;
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->PrepareCtrl(nIDC) == nullptr)
        return;
    const auto items = pDX->m_pDlgWnd->m_template.items;
    std::size_t nFirst = 0;
    while (nFirst < items.size() && items[nFirst].nID != nIDC)
        ++nFirst;

    // The buttons of the group, in template order.
    std::vector<CWnd*> buttons;
    for (std::size_t i = nFirst; i < items.size(); ++i)
    {
        if (i > nFirst && (items[i].dwStyle & WS_GROUP) != 0)
            break;
        if (KindOf(items[i]) != ControlKind::RadioButton)
            continue;
        if (CWnd* pButton = pDX->m_pDlgWnd->GetDlgItem(items[i].nID); pButton != nullptr)
            buttons.push_back(pButton);
    }

    if (pDX->m_bSaveAndValidate != FALSE)
    {
        value = -1;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsChecked() != FALSE)
                value = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetChecked(static_cast<int>(i) == value ? TRUE : FALSE);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate == FALSE)
    {
        if (CWnd* pControl = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl))
            pControl->LimitText(nChars);
        return;
    }
    if (EditTextLength(value) > static_cast<std::size_t>(nChars))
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
