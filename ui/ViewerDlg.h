// SPDX-License-Identifier: MIT
// The image viewer: dialog 133, "图象查看", opened from the window menu and
// by a double click on the main window's picture. It shows the plain,
// cipher, mask and broken images at their own aspect ratio, one at a time or
// side by side, fitted to the window or at 1:1 to 8:1 with every pixel sharp,
// and says what lies under the cursor. It is modal, as the report is: it
// shows the workbench as it stands, which nothing changes while it is open.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/window/Dialog.h"
#include "platform/window/ScrollView.h"
#include "ui/ReportMemo.h"
#include "ui/ViewerLayout.h"

class CCipherWorkbench;
class CDib;

// The images' radio buttons (plain, cipher, mask, broken, then side by side).
constexpr int IDC_VIEWER_PLAIN = 1201;
constexpr int IDC_VIEWER_CIPHER = 1202;
constexpr int IDC_VIEWER_MASK = 1203;
constexpr int IDC_VIEWER_BROKEN = 1204;
constexpr int IDC_VIEWER_SIDE = 1205;
// The zoom's radio buttons, in the order of ViewerZoom.
constexpr int IDC_VIEWER_FIT = 1210;
constexpr int IDC_VIEWER_ONE = 1211;
constexpr int IDC_VIEWER_TWO = 1212;
constexpr int IDC_VIEWER_FOUR = 1213;
constexpr int IDC_VIEWER_EIGHT = 1214;
constexpr int IDC_VIEWER_VIEW = 1220;
constexpr int IDC_VIEWER_STATUS = 1221;

// The index of "side by side" among the image buttons.
constexpr int kViewerSideBySide = 4;

class CViewerDlg : public CDialog
{
public:
    CViewerDlg(CCipherWorkbench& workbench, const CReportMemo& memo, CWnd* pParent = nullptr);
    ~CViewerDlg() override;

    int m_nShow = 0; // an image 0..3, or kViewerSideBySide
    int m_nZoom = 0; // a ViewerZoom
    std::string m_strStatus;
    CScrollView m_view;
    // What it shows, in the order of the buttons; null where there is none.
    std::array<CDib*, 4> m_images{};
    // The mask comes from an analysis of the pair the workbench holds, so
    // that the status line reads rotations from it.
    bool m_bMaskOfPairHeld = false;
    ViewerLayout m_layout;

protected:
    const MessageMap& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSize(UINT nType, int cx, int cy);
    void OnShowImage();
    void OnZoom();
    void OnViewNotify(const ViewNotify& notify);

private:
    // The images shown now, with their slots, left to right.
    std::vector<ViewerImage> ImagesShown() const;
    // Lays the pictures out again and repaints; keeps the drawing point
    // ptKeep (of the view, its pixels from the view's top-left) on the same
    // image pixel where it lies on one.
    void Relayout(std::optional<CPoint> ptKeep = std::nullopt);
    void Show(int nShow);
    void Zoom(ViewerZoom nZoom, std::optional<CPoint> ptKeep);
    void ZoomStep(bool bIn, std::optional<CPoint> ptKeep);
    void Draw(CDC* pDC, const CRect& rectVisible);
    void UpdateStatus(std::optional<CPoint> ptDrawing);
    void PlaceControls(int cx, int cy);

    CCipherWorkbench& m_workbench;
    const CReportMemo& m_memo;
};
