// SPDX-License-Identifier: MIT
// Dialogs in the page: the template's controls as elements placed in pixels
// of the dialog font's units, run by the event loop until they end.
#include "platform/window/Dialog.h"

#include <algorithm>

#include "platform/web/Dom.h"
#include "platform/web/EventLoop.h"
#include "platform/web/WebWindow.h"
#include "platform/window/Resource.h"

using namespace platform::web;

namespace
{
// A flag's number when it is set, else 0.
template <typename Flag> int FlagIf(Flag nFlag, bool bSet)
{
    return bSet ? static_cast<int>(nFlag) : 0;
}

// What of a control's style the page needs.
int PageStyleOf(const DialogItem& item)
{
    return FlagIf(PageControlStyle::CentredText, (item.dwStyle & SS_CENTERIMAGE) != 0) |
           FlagIf(PageControlStyle::PlainText, (item.dwStyle & SS_NOPREFIX) != 0) |
           FlagIf(PageControlStyle::EtchedFrame, (item.dwStyle & SS_TYPEMASK) == SS_ETCHEDFRAME) |
           FlagIf(PageControlStyle::Border, (item.dwStyle & WS_BORDER) != 0);
}

// The pixel size of the template's font at nPercent % (points at 96 per inch).
int PixelsOf(const DialogTemplate& dlgTemplate, int nPercent)
{
    return std::max(1, MulDiv(MulDiv(dlgTemplate.nPointSize, 96, 72), nPercent, 100));
}

void BuildWindow(CDialog& dlg)
{
    const DialogTemplate& dlgTemplate = dlg.m_template;
    const std::string strFace = dlgTemplate.lpszFaceName != nullptr ? dlgTemplate.lpszFaceName : "";
    const auto [cxUnit, cyUnit] = dom::BaseUnits(PixelsOf(dlgTemplate, 100), strFace);
    dlg.m_units = {cxUnit, cyUnit};
    const CRect size = MapDialogUnits(dlg.m_units, 0, 0, dlgTemplate.cx, dlgTemplate.cy);
    const int nFlags = FlagIf(PageDialogFlag::SystemMenu, (dlgTemplate.dwStyle & WS_SYSMENU) != 0) |
                       FlagIf(PageDialogFlag::Sizable, (dlgTemplate.dwStyle & WS_THICKFRAME) != 0);
    const CWnd* pOwner = dlg.OwnerWnd();
    dlg.m_pState = std::make_unique<CDialogState>();
    CDialogState& state = *dlg.m_pState;
    state.nElement =
        dom::CreateDialog(dlgTemplate.lpszCaption != nullptr ? dlgTemplate.lpszCaption : "",
                          strFace, dlgTemplate.nPointSize, size.Width(), size.Height(), nFlags,
                          pOwner != nullptr ? ElementOf(*pOwner) : 0);
    dlg.Attach(HwndOf(state.nElement));
    RegisterDialog(state.nElement, dlg);
    if ((dlgTemplate.dwStyle & WS_SYSMENU) != 0)
        dlg.m_pSystemMenu = std::make_unique<CMenu>(CMenu::SystemMenuDefault());

    for (const DialogItem& item : dlgTemplate.items)
    {
        // A radio group begins at a control with WS_GROUP.
        if ((item.dwStyle & WS_GROUP) != 0)
            dom::StartGroup(state.nElement);
        CRect rect = MapDialogUnits(dlg.m_units, item.x, item.y, item.cx, item.cy);
        if (KindOf(item) == ControlKind::Icon) // an icon control takes the icon's size
            rect = {rect.left, rect.top, rect.left + GetSystemMetrics(SM_CXICON),
                    rect.top + GetSystemMetrics(SM_CYICON)};
        dom::AddControl(state.nElement, static_cast<int>(KindOf(item)), item.nID,
                        item.lpszText != nullptr ? item.lpszText : "",
                        (item.dwStyle & WS_TABSTOP) != 0, PageStyleOf(item), rect.left, rect.top,
                        rect.Width(), rect.Height());
    }
    state.surface.nCanvas = dom::SurfaceOf(state.nElement);
}

// Builds, initialises and shows the window.
void Start(CDialog& dlg, bool bModal)
{
    dlg.m_nModalResult = -1;
    BuildWindow(dlg);
    dlg.m_pState->bModal = bModal;
    const BOOL bSetFocus = dlg.OnInitDialog();
    if (dlg.m_nModalResult != -1 || !dlg.m_pState)
        return; // ended while it was being set up
    dom::ShowDialog(dlg.m_pState->nElement);
    if (bSetFocus != FALSE)
        dom::FocusFirst(dlg.m_pState->nElement);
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
    Start(*this, false);
    return TRUE;
}

int CDialog::DoModal()
{
    if (m_pState)
        return -1;
    Start(*this, true);
    while (m_nModalResult == -1 && m_pState)
        PumpEvent();
    const int nResult = m_nModalResult;
    DestroyWindow();
    return nResult;
}

void CDialog::ScaleFont(int nPercent)
{
    if (!m_pState || nPercent <= 0)
        return;
    dom::SetFontSize(m_pState->nElement, PixelsOf(m_template, nPercent));
}

DialogBaseUnits CDialog::TextUnitsAt(int nPercent) const
{
    if (nPercent == 100 || nPercent <= 0)
        return m_units;
    const std::string strFace = m_template.lpszFaceName != nullptr ? m_template.lpszFaceName : "";
    const auto [cxUnit, cyUnit] = dom::BaseUnits(PixelsOf(m_template, nPercent), strFace);
    return {cxUnit, cyUnit};
}

void CDialog::DestroyWindow()
{
    if (m_pState)
    {
        UnregisterDialog(m_pState->nElement);
        dom::Destroy(m_pState->nElement);
    }
    Detach();
    m_pSystemMenu.reset();
    m_pState.reset();
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_pState)
        dom::HideDialog(m_pState->nElement);
}
