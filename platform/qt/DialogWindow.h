// SPDX-License-Identifier: MIT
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
    // Puts the surface above the controls (after they are built), as drawing
    // on a dialog's own device context lands on top of its controls.
    void RaiseSurface();
    // Lets the window see a control's keys first (for Alt+Space).
    void WatchControl(QWidget* pControl);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    // Local files dragged onto the window (when it accepts drops) are sent
    // to the dialog as WM_DROPFILES.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void PressEnter();
    void ShowSystemMenu(QPoint ptScreen);
    void EnsureSurface();
    friend class CSurfaceView;

    CDialog& m_dialog;
    // What has been drawn on the window: drawing through GetDC lands here and
    // stays until painting erases the part it repaints.
    QImage m_surface;
    QWidget* m_pSurfaceView = nullptr; // shows m_surface; owned as a child
    std::unique_ptr<QPainter> m_pPainter;
    CDC m_dc;
    bool m_bPainting = false;
};
