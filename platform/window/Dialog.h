// SPDX-License-Identifier: MIT
// Dialogs built from templates and run modally, with data exchange between
// their members and their controls. The back end builds and runs the window
// (CDialogState is its own); the dialog's commands and data exchange are the
// same on every back end.
#pragma once

#include <memory>

#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogUnits.h"
#include "platform/window/Wnd.h"

class CDataExchange;
struct CDialogState;

class CDialog : public CWnd
{
public:
    // Constructed with no parent, the dialog is owned by the application's
    // main window (unless it is that window itself).
    explicit CDialog(const DialogTemplate& dlgTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the window, initialises it, shows it and waits until it ends;
    // returns the result EndDialog was given.
    virtual int DoModal();
    // Builds, initialises and shows the window without waiting (the dialog
    // ends the same way, with EndDialog; DestroyWindow takes it down).
    BOOL Create();
    void DestroyWindow();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    // Moves data between members and controls: FALSE writes the members into
    // the controls, TRUE reads the controls back and validates them (false
    // when a value was refused).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Sets the font of the dialog and of every control to the template's
    // face at nPercent % of the template's size (100: as built), for a
    // dialog whose text grows with it. BaseUnits stay the template font's.
    void ScaleFont(int nPercent);
    // The dialog units of the controls' text at nPercent % (what ScaleFont
    // gives them: a font's height does not grow quite in proportion), the
    // dialog's own at 100; a layout that grows with its text lays out in them.
    DialogBaseUnits TextUnitsAt(int nPercent) const;

    // The template item of a control id, or null.
    const DialogItem* FindItem(int nID) const;
    const DialogBaseUnits& BaseUnits() const { return m_units; }
    // The window that owns the dialog: the parent, else the application's
    // main window unless that is the dialog itself, else none.
    CWnd* OwnerWnd() const;

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;
    // The result EndDialog was given, -1 while the dialog is running.
    int m_nModalResult = -1;
    // The back end's window while it exists, else null.
    std::unique_ptr<CDialogState> m_pState;
    DialogBaseUnits m_units; // set by the back end from the dialog font

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override;
};
