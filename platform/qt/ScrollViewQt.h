// SPDX-License-Identifier: MIT
// The scrolling view over Qt: a scroll area whose viewport the dialog paints.
#pragma once

#include <QAbstractScrollArea>

#include "platform/window/ScrollView.h"

class CDialog;

class CScrollViewWidget : public QAbstractScrollArea
{
public:
    CScrollViewWidget(CDialog& dlg, int nID, QWidget* pParent);

    void SetScrollSizes(int cx, int cy);
    QPoint Position() const;
    void ScrollTo(QPoint pt);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateBars();
    void Notify(const ViewNotify& notify);

    CDialog& m_dlg;
    int m_nID;
    QSize m_total;
};
