// SPDX-License-Identifier: MIT
// Dialogs built from templates and run modally, with data exchange between
// their members and their controls.
#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "platform/qt/DialogTemplate.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/Wnd.h"

class CDataExchange;
class CDialogWindow;
class QEventLoop;
class QPushButton;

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

    // The template item of a control id, or null.
    const DialogItem* FindItem(int nID) const;
    // The control built for the template item at an index.
    QWidget* ControlAt(std::size_t nIndex) const;
    QPushButton* DefaultPushButton() const;
    const DialogBaseUnits& BaseUnits() const { return m_units; }

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;
    // The result EndDialog was given, -1 while the dialog is running.
    int m_nModalResult = -1;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildWindow();
    QWidget* BuildControl(const DialogItem& item, const QFont& font);
    void PlaceWindow(QWidget* pOwner);
    // Builds, places, initialises and shows the window.
    void Start(QWidget* pOwner, bool bModal);
    QWidget* OwnerWidget() const;

    std::unique_ptr<CDialogWindow> m_pWindow;
    std::vector<QPointer<QWidget>> m_controls; // in template order
    DialogBaseUnits m_units;
    QEventLoop* m_pLoop = nullptr;
};
