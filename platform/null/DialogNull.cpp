// SPDX-License-Identifier: MIT
// Dialogs with no window system: the template's controls as entries of the
// table, placed in pixels of fixed dialog units; a modal dialog runs the
// steps the test queued until it ends.
#include "platform/window/Dialog.h"

#include <algorithm>
#include <map>

#include "platform/null/NullWindow.h"

namespace platform::null
{
namespace
{
std::map<int, Window> g_windows;
int g_nNext = 1;
std::deque<std::function<void()>> g_steps;

// The template font's units: its height in pixels at 96 dots an inch, and
// half of that as the average letter's width. Fixed, so that a test sees
// the same sizes on every machine.
DialogBaseUnits UnitsOf(int nPointSize)
{
    const int nHeight = std::max(1, MulDiv(nPointSize, 96, 72));
    return {std::max(1, (nHeight + 1) / 2), nHeight};
}

void BuildWindow(CDialog& dlg)
{
    const DialogTemplate& dlgTemplate = dlg.m_template;
    dlg.m_units = UnitsOf(dlgTemplate.nPointSize);
    Window dialog;
    dialog.pDialog = &dlg;
    dialog.dwStyle = dlgTemplate.dwStyle;
    dialog.strText = dlgTemplate.lpszCaption != nullptr ? dlgTemplate.lpszCaption : "";
    dialog.rect = MapDialogUnits(dlg.m_units, 0, 0, dlgTemplate.cx, dlgTemplate.cy);
    dlg.m_pState = std::make_unique<CDialogState>();
    CDialogState& state = *dlg.m_pState;
    state.nWindow = NewWindow(dialog);
    dlg.Attach(HwndOf(state.nWindow));
    if ((dlgTemplate.dwStyle & WS_SYSMENU) != 0)
        dlg.m_pSystemMenu = std::make_unique<CMenu>(CMenu::SystemMenuDefault());

    int nGroup = 0;
    for (const DialogItem& item : dlgTemplate.items)
    {
        // A radio group begins at a control with WS_GROUP.
        if ((item.dwStyle & WS_GROUP) != 0)
            ++nGroup;
        Window control;
        control.nDialog = state.nWindow;
        control.nID = item.nID;
        control.kind = KindOf(item);
        control.dwStyle = item.dwStyle;
        control.strText = item.lpszText != nullptr ? item.lpszText : "";
        control.bVisible = true;
        control.nGroup = nGroup;
        control.rect = MapDialogUnits(dlg.m_units, item.x, item.y, item.cx, item.cy);
        if (control.kind == ControlKind::Icon) // an icon control takes the icon's size
            control.rect = {control.rect.left, control.rect.top,
                            control.rect.left + GetSystemMetrics(SM_CXICON),
                            control.rect.top + GetSystemMetrics(SM_CYICON)};
        state.controls.push_back(NewWindow(control));
    }
}

// Builds, initialises and shows the window.
void Start(CDialog& dlg)
{
    dlg.m_nModalResult = -1;
    BuildWindow(dlg);
    const BOOL bSetFocus = dlg.OnInitDialog();
    Window* pDialog = Find(dlg);
    if (dlg.m_nModalResult != -1 || pDialog == nullptr)
        return; // ended while it was being set up
    pDialog->bVisible = true;
    if (bSetFocus == FALSE)
        return;
    // The first tab stop takes the focus; an edit field has its text selected.
    for (const int nControl : dlg.m_pState->controls)
    {
        Window* pControl = Find(nControl);
        if (pControl != nullptr && (pControl->dwStyle & WS_TABSTOP) != 0 && pControl->bEnabled &&
            pControl->bVisible)
        {
            pDialog->nFocus = nControl;
            pControl->bSelectedAll = pControl->kind == ControlKind::Edit;
            return;
        }
    }
}
} // namespace

Window* Find(int nWindow)
{
    const auto it = g_windows.find(nWindow);
    return it != g_windows.end() ? &it->second : nullptr;
}

int NewWindow(Window window)
{
    const int nWindow = g_nNext++;
    g_windows.emplace(nWindow, std::move(window));
    return nWindow;
}

void DestroyWindowEntry(int nWindow)
{
    g_windows.erase(nWindow);
}

void WhenModal(std::function<void()> step)
{
    g_steps.push_back(std::move(step));
}
} // namespace platform::null

using namespace platform::null;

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
    Start(*this);
    return TRUE;
}

int CDialog::DoModal()
{
    if (m_pState)
        return -1;
    Start(*this);
    // The event loop: posted messages first, then the test's next step.
    while (m_nModalResult == -1 && m_pState)
    {
        if (HasPosted())
        {
            ProcessPosted();
            continue;
        }
        if (g_steps.empty())
        {
            Fault("the modal dialog \"" + GetWindowText() + "\" was left open");
            EndDialog(IDCANCEL);
            break;
        }
        const std::function<void()> step = std::move(g_steps.front());
        g_steps.pop_front();
        step();
    }
    const int nResult = m_nModalResult;
    DestroyWindow();
    return nResult;
}

void CDialog::ScaleFont(int nPercent)
{
    if (Window* pDialog = Find(*this); pDialog != nullptr && nPercent > 0)
        pDialog->nFontPercent = nPercent;
}

// No font to measure: the text's units grow in proportion.
DialogBaseUnits CDialog::TextUnitsAt(int nPercent) const
{
    if (nPercent == 100 || nPercent <= 0)
        return m_units;
    return {MulDiv(m_units.cx, nPercent, 100), MulDiv(m_units.cy, nPercent, 100)};
}

void CDialog::DestroyWindow()
{
    if (m_pState)
    {
        for (const int nControl : m_pState->controls)
            DestroyWindowEntry(nControl);
        DestroyWindowEntry(m_pState->nWindow);
    }
    Detach();
    m_pSystemMenu.reset();
    m_pState.reset();
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (Window* pDialog = Find(*this); pDialog != nullptr)
        pDialog->bVisible = false;
}
