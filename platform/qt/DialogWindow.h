// The widget of a dialog: turns the toolkit's events into the dialog's
// messages, as the platform's dialog manager does, and keeps the surface that
// drawing outside painting goes to.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/core/Dc.h"

class CDialog;

class CDialogWindow : public QDialog
{
public:
    CDialogWindow(CDialog& dialog, QWidget* pParent, Qt::WindowFlags flags);
    ~CDialogWindow() override;

    // A device context on the window's surface; null while one is out.
    CDC* AcquireDC();
    void ReleaseDC();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void PressEnter();
    void EnsureSurface();

    CDialog& m_dialog;
    // What has been drawn on the window: drawing through GetDC lands here and
    // stays until painting erases the part it repaints.
    QImage m_surface;
    std::unique_ptr<QPainter> m_pPainter;
    CDC m_dc;
    bool m_bPainting = false;
};
