// SPDX-License-Identifier: MIT
#include "ui/ViewerDlg.h"

#include <algorithm>

#include "cipher/CipherWorkbench.h"
#include "image/Dib.h"
#include "platform/window/DataExchange.h"
#include "ui/ResourceIds.h"
#include "ui/ViewerText.h"

namespace
{
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
// The button row above the view and the status row below it, in dialog units.
constexpr short kViewTop = 18;
constexpr short kBottomRow = 18;

constexpr std::array<DialogItem, 13> kItems = {{
    // First, so that it has the focus and the keys from the start.
    {IDC_VIEWER_VIEW, ControlClass::View, WS_TABSTOP, "", 0, kViewTop, 400, 226},
    {IDC_VIEWER_PLAIN, ControlClass::Button, kRadio | WS_GROUP, "原图(&1)", 7, 4, 38, 10},
    {IDC_VIEWER_CIPHER, ControlClass::Button, kRadio, "密图(&2)", 48, 4, 38, 10},
    {IDC_VIEWER_MASK, ControlClass::Button, kRadio, "掩模(&3)", 89, 4, 38, 10},
    {IDC_VIEWER_BROKEN, ControlClass::Button, kRadio, "破解(&4)", 130, 4, 38, 10},
    {IDC_VIEWER_SIDE, ControlClass::Button, kRadio, "并排(&S)", 171, 4, 38, 10},
    {IDC_VIEWER_FIT, ControlClass::Button, kRadio | WS_GROUP, "适合窗口(&F)", 222, 4, 54, 10},
    {IDC_VIEWER_ONE, ControlClass::Button, kRadio, "1:1", 279, 4, 27, 10},
    {IDC_VIEWER_TWO, ControlClass::Button, kRadio, "2:1", 309, 4, 27, 10},
    {IDC_VIEWER_FOUR, ControlClass::Button, kRadio, "4:1", 339, 4, 27, 10},
    {IDC_VIEWER_EIGHT, ControlClass::Button, kRadio, "8:1", 369, 4, 27, 10},
    // The bottom row: the status line, and the close button at the right.
    {IDC_VIEWER_STATUS, ControlClass::Static, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | WS_GROUP, "",
     7, kViewTop + 226, 336, kBottomRow},
    {IDCANCEL, ControlClass::Button, BS_PUSHBUTTON, "关闭", 350, kViewTop + 228, 43, 14},
}};

const DialogTemplate kViewerDlgTemplate = {
    IDD_VIEWER_DIALOG,
    "图象查看",
    "宋体",
    9,
    400,
    kViewTop + 226 + kBottomRow,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | DS_SETFONT,
    WS_EX_APPWINDOW,
    kItems,
};

constexpr std::array<int, 4> kImageIds = {IDC_VIEWER_PLAIN, IDC_VIEWER_CIPHER, IDC_VIEWER_MASK,
                                          IDC_VIEWER_BROKEN};

CRect Offset(const CRect& rect, CPoint pt)
{
    return {rect.left + pt.x, rect.top + pt.y, rect.right + pt.x, rect.bottom + pt.y};
}

CRect Intersect(const CRect& a, const CRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
} // namespace

CViewerDlg::CViewerDlg(CCipherWorkbench& workbench, const CReportMemo& memo, CWnd* pParent)
    : CDialog(kViewerDlgTemplate, pParent), m_workbench(workbench), m_memo(memo)
{
}

CViewerDlg::~CViewerDlg() = default;

const MessageMap& CViewerDlg::GetMessageMap() const
{
    static const MessageMap map = {
        msgmap::Size(&CViewerDlg::OnSize),
        msgmap::ViewNotify(IDC_VIEWER_VIEW, &CViewerDlg::OnViewNotify),
        msgmap::Clicked(IDC_VIEWER_PLAIN, &CViewerDlg::OnShowImage),
        msgmap::Clicked(IDC_VIEWER_CIPHER, &CViewerDlg::OnShowImage),
        msgmap::Clicked(IDC_VIEWER_MASK, &CViewerDlg::OnShowImage),
        msgmap::Clicked(IDC_VIEWER_BROKEN, &CViewerDlg::OnShowImage),
        msgmap::Clicked(IDC_VIEWER_SIDE, &CViewerDlg::OnShowImage),
        msgmap::Clicked(IDC_VIEWER_FIT, &CViewerDlg::OnZoom),
        msgmap::Clicked(IDC_VIEWER_ONE, &CViewerDlg::OnZoom),
        msgmap::Clicked(IDC_VIEWER_TWO, &CViewerDlg::OnZoom),
        msgmap::Clicked(IDC_VIEWER_FOUR, &CViewerDlg::OnZoom),
        msgmap::Clicked(IDC_VIEWER_EIGHT, &CViewerDlg::OnZoom),
    };
    return map;
}

void CViewerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIEWER_VIEW, m_view);
    DDX_Radio(pDX, IDC_VIEWER_PLAIN, m_nShow);
    DDX_Radio(pDX, IDC_VIEWER_FIT, m_nZoom);
    DDX_Text(pDX, IDC_VIEWER_STATUS, m_strStatus);
}

BOOL CViewerDlg::OnInitDialog()
{
    m_images = ShownImages(m_workbench, m_memo);
    m_bMaskOfPairHeld =
        m_memo.pAnalysis != nullptr && HoldsAnalysedPair(m_workbench, *m_memo.pAnalysis);
    // The image the main window shows, else the first there is.
    m_nShow = m_workbench.GetShow() == ShowImage::Cipher ? 1
              : m_workbench.GetShow() == ShowImage::Mask ? 2
                                                         : 0;
    if (m_memo.bBroken && m_workbench.GetShow() == ShowImage::Plain)
        m_nShow = 3;
    for (int i = 0; m_images[static_cast<std::size_t>(m_nShow)] == nullptr && i < 4; ++i)
        m_nShow = i;
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < kImageIds.size(); ++i)
        GetDlgItem(kImageIds[i])->EnableWindow(m_images[i] != nullptr ? TRUE : FALSE);
    CRect rect;
    GetClientRect(&rect);
    PlaceControls(rect.Width(), rect.Height());
    UpdateStatus(std::nullopt);
    return TRUE;
}

void CViewerDlg::PlaceControls(int cx, int cy)
{
    CWnd* pStatus = GetDlgItem(IDC_VIEWER_STATUS);
    CWnd* pClose = GetDlgItem(IDCANCEL);
    if (m_view.GetSafeHwnd() == nullptr || pStatus == nullptr || pClose == nullptr)
        return;
    // The view takes what the two rows leave; the close button keeps to the
    // right-hand corner and the status line runs up to it.
    const CRect top = MapDialogUnits(BaseUnits(), 0, kViewTop, 0, 0);
    const CRect bottom = MapDialogUnits(BaseUnits(), 7, 0, 43, kBottomRow);
    const CRect button = MapDialogUnits(BaseUnits(), 0, 2, 43, 14);
    const LONG nBottomTop = std::max<LONG>(top.top, cy - bottom.Height());
    m_view.MoveWindow({0, top.top, cx, nBottomTop});
    const LONG nButtonLeft = std::max<LONG>(bottom.left, cx - bottom.left - button.Width());
    pClose->MoveWindow({nButtonLeft, nBottomTop + button.top, nButtonLeft + button.Width(),
                        nBottomTop + button.bottom});
    pStatus->MoveWindow({bottom.left, nBottomTop, std::max(bottom.left, nButtonLeft - bottom.left),
                         nBottomTop + bottom.Height()});
    Relayout();
}

void CViewerDlg::OnSize(UINT, int cx, int cy)
{
    PlaceControls(cx, cy);
}

std::vector<ViewerImage> CViewerDlg::ImagesShown() const
{
    std::vector<ViewerImage> images;
    for (std::size_t i = 0; i < m_images.size(); ++i)
    {
        const CDib* pDib = m_images[i];
        if (pDib != nullptr && (m_nShow == kViewerSideBySide || m_nShow == static_cast<int>(i)))
            images.push_back({static_cast<int>(i), pDib->m_nWidth, pDib->m_nHeight});
    }
    return images;
}

void CViewerDlg::Relayout(std::optional<CPoint> ptKeep)
{
    if (m_view.GetSafeHwnd() == nullptr)
        return;
    const CPoint sizeVisible = m_view.GetVisibleSize();
    // The image pixel under the point to keep, and where in the view it is.
    std::optional<ViewerHit> kept;
    if (ptKeep)
    {
        const CPoint origin = DrawingOrigin(m_layout, sizeVisible);
        const CPoint scroll = m_view.GetScrollPosition();
        kept =
            HitTest(m_layout, {ptKeep->x + scroll.x - origin.x, ptKeep->y + scroll.y - origin.y});
    }
    CRect rectView;
    m_view.GetClientRect(&rectView);
    m_layout = LayOut(ImagesShown(), static_cast<ViewerZoom>(m_nZoom),
                      {rectView.Width(), rectView.Height()});
    m_view.SetScrollSizes(m_layout.cx, m_layout.cy);
    if (kept)
        for (const ViewerPicture& picture : m_layout.pictures)
            if (picture.nSlot == kept->nSlot)
            {
                // The middle of the kept pixel's stretched block.
                const auto x = static_cast<LONG>(picture.rect.left +
                                                 (2 * std::int64_t{kept->x} + 1) *
                                                     picture.rect.Width() / (2 * picture.nWidth));
                const auto y = static_cast<LONG>(picture.rect.top +
                                                 (2 * std::int64_t{kept->y} + 1) *
                                                     picture.rect.Height() / (2 * picture.nHeight));
                m_view.ScrollToPosition({x - ptKeep->x, y - ptKeep->y});
            }
    m_view.Invalidate();
}

void CViewerDlg::Show(int nShow)
{
    if (nShow < 0 || nShow > kViewerSideBySide ||
        (nShow < kViewerSideBySide && m_images[static_cast<std::size_t>(nShow)] == nullptr))
        return;
    m_nShow = nShow;
    UpdateData(FALSE);
    Relayout();
    UpdateStatus(std::nullopt);
}

void CViewerDlg::Zoom(ViewerZoom nZoom, std::optional<CPoint> ptKeep)
{
    if (!ZoomAllowed(nZoom, ImagesShown()))
        return;
    m_nZoom = static_cast<int>(nZoom);
    UpdateData(FALSE);
    Relayout(ptKeep);
}

void CViewerDlg::ZoomStep(bool bIn, std::optional<CPoint> ptKeep)
{
    CRect rectView;
    m_view.GetClientRect(&rectView);
    Zoom(NextZoom(static_cast<ViewerZoom>(m_nZoom), bIn, ImagesShown(),
                  {rectView.Width(), rectView.Height()}),
         ptKeep);
}

void CViewerDlg::OnShowImage()
{
    UpdateData(TRUE);
    Show(m_nShow);
    m_view.SetFocus();
}

void CViewerDlg::OnZoom()
{
    UpdateData(TRUE);
    const CPoint sizeVisible = m_view.GetVisibleSize();
    Zoom(static_cast<ViewerZoom>(m_nZoom), CPoint{sizeVisible.x / 2, sizeVisible.y / 2});
    m_view.SetFocus();
}

void CViewerDlg::OnViewNotify(const ViewNotify& notify)
{
    const CPoint sizeVisible = m_view.GetVisibleSize();
    const CPoint middle = {sizeVisible.x / 2, sizeVisible.y / 2};
    const CPoint scroll = m_view.GetScrollPosition();
    switch (notify.nEvent)
    {
    case ViewEvent::Draw:
        Draw(notify.pDC, notify.rectVisible);
        break;
    case ViewEvent::MouseMove:
        UpdateStatus(notify.pt);
        break;
    case ViewEvent::MouseLeave:
        UpdateStatus(std::nullopt);
        break;
    case ViewEvent::ZoomWheel:
        if (notify.nDelta != 0)
            ZoomStep(notify.nDelta > 0, CPoint{notify.pt.x - scroll.x, notify.pt.y - scroll.y});
        break;
    case ViewEvent::KeyDown:
        if ((notify.nFlags & MK_CONTROL) != 0)
        {
            if (notify.nKey == VK_OEM_PLUS || notify.nKey == VK_ADD)
                ZoomStep(true, middle);
            else if (notify.nKey == VK_OEM_MINUS || notify.nKey == VK_SUBTRACT)
                ZoomStep(false, middle);
            else if (notify.nKey == '0')
                Zoom(ViewerZoom::Fit, std::nullopt);
        }
        else if (notify.nKey >= '1' && notify.nKey <= '4')
            Show(static_cast<int>(notify.nKey - '1'));
        else if (notify.nKey == 'S')
            Show(kViewerSideBySide);
        else if (notify.nKey == 'F')
            Zoom(ViewerZoom::Fit, std::nullopt);
        break;
    }
}

void CViewerDlg::Draw(CDC* pDC, const CRect& rectVisible)
{
    const CPoint origin = DrawingOrigin(m_layout, {rectVisible.Width(), rectVisible.Height()});
    for (const ViewerPicture& picture : m_layout.pictures)
    {
        CDib* pDib = m_images[static_cast<std::size_t>(picture.nSlot)];
        const CRect placed = Offset(picture.rect, origin);
        const CRect shown = Intersect(placed, rectVisible);
        if (pDib == nullptr || shown.Width() <= 0 || shown.Height() <= 0)
            continue;
        // Only the part that shows is sampled, however far the picture reaches.
        pDib->DrawPart(pDC, shown.left - rectVisible.left, shown.top - rectVisible.top,
                       {placed.Width(), placed.Height(), shown.left - placed.left,
                        shown.top - placed.top, shown.Width(), shown.Height()});
    }
}

void CViewerDlg::UpdateStatus(std::optional<CPoint> ptDrawing)
{
    // The picture under the cursor, else the one shown (the first side by side).
    const CDib* pShown = nullptr;
    std::optional<CPoint> point;
    if (ptDrawing)
    {
        const CPoint origin = DrawingOrigin(m_layout, m_view.GetVisibleSize());
        if (const std::optional<ViewerHit> hit =
                HitTest(m_layout, {ptDrawing->x - origin.x, ptDrawing->y - origin.y}))
        {
            pShown = m_images[static_cast<std::size_t>(hit->nSlot)];
            point = CPoint{hit->x, hit->y};
        }
    }
    if (pShown == nullptr && !m_layout.pictures.empty())
        pShown = m_images[static_cast<std::size_t>(m_layout.pictures.front().nSlot)];
    m_strStatus =
        ViewerStatusText(m_workbench, m_bMaskOfPairHeld, pShown, m_images[0], m_images[1], point);
    if (CWnd* pStatus = GetDlgItem(IDC_VIEWER_STATUS); pStatus != nullptr)
        pStatus->SetWindowText(m_strStatus);
}
