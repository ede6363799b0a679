// SPDX-License-Identifier: MIT
#include "ui/ReportDlg.h"

#include "cipher/CipherWorkbench.h"
#include "figure/CanvasDib.h"
#include "figure/HistogramPlot.h"
#include "platform/window/FileDialog.h"
#include "platform/window/PaintDc.h"
#include "platform/window/WaitCursor.h"
#include "ui/ReportFile.h"
#include "ui/ReportKeys.h"
#include "ui/ReportLayout.h"
#include "ui/ReportPictures.h"
#include "ui/ResourceIds.h"

using namespace report_layout;

namespace
{
constexpr DWORD kText = SS_LEFT | SS_NOPREFIX;
constexpr DWORD kFrame = SS_ETCHEDFRAME;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;

// The rows of the figures: the attack's in the left box, the cipher's in the
// right one. A figure's meaning stands on the line under it.
constexpr short kAttackTop = 100 + (kVerdictLines + kAttackLines - 1 + kPairLines) * kLine;
constexpr short kMeasuredTop = 108;

struct FigurePlace
{
    short y;
    bool bMeaning;
};

constexpr FigurePlace PlaceOf(int nFigure)
{
    if (kReportFigureInfo[nFigure].bAttack)
        return {static_cast<short>(kAttackTop + 2 * kLine * nFigure), true};
    constexpr short kRows[] = {0, 2, 3, 4, 6, 8}; // entropy, three correlations, NPCR, UACI
    const int nRow = kRows[nFigure - kFigEntropy];
    return {static_cast<short>(kMeasuredTop + kLine * nRow),
            kReportFigureInfo[nFigure].lpszMeaning != nullptr};
}

// Lays the items out into an array of N; returns how many there are.
template <std::size_t N> constexpr int BuildItems(std::array<DialogItem, N>& items)
{
    int n = 0;
    int nText = 0;
    auto add = [&](int nID, ControlClass nClass, DWORD dwStyle, const char* lpszText, int x, int y,
                   int cx, int cy)
    {
        // Texts and boxes get ids of their own too, so that a resize finds them.
        if (nID == IDC_STATIC)
            nID = IDC_REPORT_FIRST_TEXT + nText++;
        if (n < static_cast<int>(N))
            items[n] = {nID,
                        nClass,
                        dwStyle,
                        lpszText,
                        static_cast<short>(x),
                        static_cast<short>(y),
                        static_cast<short>(cx),
                        static_cast<short>(cy)};
        ++n;
    };
    // The four images side by side, each with its caption.
    add(IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "四幅图象", 7, 4, 462, 74);
    const int imageIds[] = {IDC_REPORT_PLAIN, IDC_REPORT_CIPHER, IDC_REPORT_MASK,
                            IDC_REPORT_BROKEN};
    for (int i = 0; i < kReportImages; ++i)
    {
        const int x = kImageLeft + kImageStep * i;
        add(imageIds[i], ControlClass::Static, kFrame, "", x, kImagesTop, kImageWidth,
            kImagesHeight);
        add(IDC_STATIC, ControlClass::Static, kText, kReportImageCaptions[i], x, 66, kImageWidth,
            8);
    }
    // The attack's figures.
    add(IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "攻击的结果", 7, kFiguresTop, 230,
        118 + kLower);
    add(IDC_REPORT_ATTACK, ControlClass::Static, kText, "", 13, 91, 218,
        (kVerdictLines + kAttackLines) * kLine);
    add(IDC_REPORT_PAIR, ControlClass::Static, kText, "", 13,
        91 + (kVerdictLines + kAttackLines) * kLine, 218, kPairLines * kLine);
    // The cipher's figures, a column for each image.
    add(IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "密码的统计特性", kRightColumn, kFiguresTop,
        226, 118 + kLower);
    add(IDC_REPORT_MEASURED, ControlClass::Static, kText, "", 249, 91, 214, 8);
    add(IDC_REPORT_COLUMN_PLAIN, ControlClass::Static, kText, "原图", 341, 100, 60, 8);
    add(IDC_REPORT_COLUMN_CIPHER, ControlClass::Static, kText, "密图", 403, 100, 60, 8);
    for (int f = 0; f < kReportFigures; ++f)
    {
        const ReportFigureInfo& info = kReportFigureInfo[f];
        const FigurePlace place = PlaceOf(f);
        if (info.bAttack)
        {
            add(IDC_STATIC, ControlClass::Static, kText, info.lpszName, 13, place.y, 120, kLine);
            add(info.nFirstId, ControlClass::Static, kText, "", 135, place.y, 96, kLine);
            add(info.nFirstId + kAttackMeaningOffset, ControlClass::Static, kText, info.lpszMeaning,
                19, place.y + kLine, 212, kLine);
            continue;
        }
        if (info.bTwoValues)
        {
            add(IDC_STATIC, ControlClass::Static, kText, info.lpszName, 249, place.y, 90, kLine);
            add(info.nFirstId, ControlClass::Static, kText, "", 341, place.y, 60, kLine);
            add(info.nFirstId + 1, ControlClass::Static, kText, "", 403, place.y, 60, kLine);
        }
        else
        {
            add(IDC_STATIC, ControlClass::Static, kText, info.lpszName, 249, place.y, 40, kLine);
            add(info.nFirstId, ControlClass::Static, kText, "", 291, place.y, 172, kLine);
        }
        if (place.bMeaning)
            add(IDC_STATIC, ControlClass::Static, kText, info.lpszMeaning, 255, place.y + kLine,
                208, kLine);
    }
    // Why NPCR and UACI fail, under their meanings.
    add(IDC_REPORT_WHY, ControlClass::Static, kText, "", 249, kMeasuredTop + 10 * kLine, 214,
        kLine);
    // The histograms of the plain and cipher images.
    add(IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "直方图", 7, kHistogramBoxTop, 230,
        82 + kTaller);
    add(IDC_REPORT_HIST_PLAIN_CAPTION, ControlClass::Static, kText, kReportHistogramCaptions[0], 13,
        212 + kLower, 106, 8);
    add(IDC_REPORT_HIST_CIPHER_CAPTION, ControlClass::Static, kText, kReportHistogramCaptions[1],
        125, 212 + kLower, 106, 8);
    add(IDC_REPORT_HIST_PLAIN, ControlClass::Static, kFrame, "", 13, kHistogramsTop, 106,
        kHistogramsHeight);
    add(IDC_REPORT_HIST_CIPHER, ControlClass::Static, kFrame, "", 125, kHistogramsTop, 106,
        kHistogramsHeight);
    // The key search, then the report's own buttons.
    add(IDC_STATIC, ControlClass::Button, BS_GROUPBOX, "密钥搜索", kRightColumn, kHistogramBoxTop,
        226, 82 + kTaller);
    add(IDC_REPORT_FOUND, ControlClass::Static, kText, "", 249, 212 + kLower, 214,
        kSearchLines * kLine);
    add(IDC_REPORT_SEARCH, ControlClass::Button, kPushButton, "搜索密钥", 249,
        264 + kLower + kTaller, 50, 14);
    add(IDC_REPORT_USE_KEY, ControlClass::Button, kPushButton, "使用此密钥", 305,
        264 + kLower + kTaller, 50, 14);
    add(IDC_REPORT_SAVE, ControlClass::Button, kPushButton, "保存报告...", 355, kButtonsTop, 55,
        14);
    add(IDOK, ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, "关闭", 414, kButtonsTop, 55,
        14);
    return n;
}

constexpr int CountItems()
{
    std::array<DialogItem, 1> none{};
    return BuildItems(none);
}

constexpr int kItemCount = CountItems();

constexpr std::array<DialogItem, kItemCount> LaidOutItems()
{
    std::array<DialogItem, kItemCount> items{};
    BuildItems(items);
    return items;
}

constexpr std::array<DialogItem, kItemCount> kItems = LaidOutItems();

const DialogTemplate kReportDlgTemplate = {
    IDD_REPORT_DIALOG,
    "密码分析报告",
    "宋体",
    9,
    kWidth,
    kHeight,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | DS_SETFONT,
    0,
    kItems,
};

constexpr std::array<int, kReportImages> kImageIds = {IDC_REPORT_PLAIN, IDC_REPORT_CIPHER,
                                                      IDC_REPORT_MASK, IDC_REPORT_BROKEN};
constexpr std::array<int, kReportHistograms> kHistogramIds = {IDC_REPORT_HIST_PLAIN,
                                                              IDC_REPORT_HIST_CIPHER};

// Where a picture stands in a frame: in the middle.
CPoint CentreIn(const CRect& rect, const CDib& dib)
{
    return {rect.left + (rect.Width() - dib.m_nWidth) / 2,
            rect.top + (rect.Height() - dib.m_nHeight) / 2};
}
} // namespace

CReportDlg::CReportDlg(CCipherWorkbench& workbench, const CReportMemo& memo, CWnd* pParent)
    : CDialog(kReportDlgTemplate, pParent), m_workbench(workbench), m_memo(memo)
{
}

CReportDlg::~CReportDlg() = default;

const MessageMap& CReportDlg::GetMessageMap() const
{
    static const MessageMap map = {
        msgmap::Paint(&CReportDlg::OnPaint),
        msgmap::Size(&CReportDlg::OnSize),
        msgmap::Clicked(IDC_REPORT_SEARCH, &CReportDlg::OnSearchKey),
        msgmap::Clicked(IDC_REPORT_USE_KEY, &CReportDlg::OnUseKey),
        msgmap::Clicked(IDC_REPORT_SAVE, &CReportDlg::OnSaveReport),
    };
    return map;
}

void CReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REPORT_ATTACK, m_figures.strAttack);
    DDX_Text(pDX, IDC_REPORT_PAIR, m_figures.strPair);
    DDX_Text(pDX, IDC_REPORT_MEASURED, m_figures.strMeasured);
    DDX_Text(pDX, IDC_REPORT_COLUMN_PLAIN, m_figures.columns[0]);
    DDX_Text(pDX, IDC_REPORT_COLUMN_CIPHER, m_figures.columns[1]);
    DDX_Text(pDX, IDC_REPORT_HIST_PLAIN_CAPTION, m_figures.histogramCaptions[0]);
    DDX_Text(pDX, IDC_REPORT_HIST_CIPHER_CAPTION, m_figures.histogramCaptions[1]);
    for (int f = 0; f < kReportFigures; ++f)
    {
        const ReportFigureInfo& info = kReportFigureInfo[f];
        DDX_Text(pDX, info.nFirstId, m_figures.values[f][0]);
        if (info.bAttack)
            DDX_Text(pDX, info.nFirstId + kAttackMeaningOffset, m_figures.meanings[f]);
        if (info.bTwoValues)
            DDX_Text(pDX, info.nFirstId + 1, m_figures.values[f][1]);
    }
    DDX_Text(pDX, IDC_REPORT_WHY, m_figures.strNoDiffusion);
    DDX_Text(pDX, IDC_REPORT_FOUND, m_strFound);
}

CRect CReportDlg::InsideOf(int nID)
{
    CRect rect;
    if (CWnd* pFrame = GetDlgItem(nID); pFrame != nullptr)
    {
        pFrame->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    // Inside the frame's lines.
    return {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
}

BOOL CReportDlg::OnInitDialog()
{
    m_figures = MeasureReport(m_workbench, m_memo);
    CDialog::OnInitDialog();
    // A key is there to use only once a search has found one.
    GetDlgItem(IDC_REPORT_USE_KEY)->EnableWindow(FALSE);
    GetDlgItem(IDC_REPORT_SEARCH)->EnableWindow(CanSearchKey(m_workbench) ? TRUE : FALSE);
    // The window may start smaller than the template, on a small screen.
    CRect rect;
    GetClientRect(&rect);
    PlaceControls(rect.Width(), rect.Height());
    return TRUE;
}

void CReportDlg::OnSize(UINT, int cx, int cy)
{
    PlaceControls(cx, cy);
}

void CReportDlg::PlaceControls(int cx, int cy)
{
    const ReportScale scale =
        ScaleReport({cx, cy}, [this](int nPercent) { return TextUnitsAt(nPercent); });
    if (scale.nPercent != m_nTextPercent)
    {
        ScaleFont(scale.nPercent);
        m_nTextPercent = scale.nPercent;
    }
    for (const DialogItem& item : m_template.items)
        if (CWnd* pItem = GetDlgItem(item.nID); pItem != nullptr)
            pItem->MoveWindow(PlaceReportItem(item, scale));
    MakePictures();
    Invalidate();
}

void CReportDlg::MakePictures()
{
    // The thumbnails share one height, that of the frames.
    const std::array<CDib*, kReportImages> sources = ShownImages(m_workbench, m_memo);
    for (int i = 0; i < kReportImages; ++i)
    {
        const CRect inside = InsideOf(kImageIds[i]);
        if (sources[i] != nullptr)
            MakeThumbnail(*sources[i], inside.Height(), inside.Width(), m_images[i]);
    }
    for (int i = 0; i < kReportHistograms; ++i)
    {
        const CRect inside = InsideOf(kHistogramIds[i]);
        if (m_figures.histograms[i])
            CanvasToDib(
                DrawHistogramPlot(*m_figures.histograms[i], inside.Width(), inside.Height()),
                m_histograms[i]);
    }
}

void CReportDlg::OnPaint()
{
    {
        CPaintDC dc(this);
        for (int i = 0; i < kReportImages; ++i)
            if (m_images[i].m_lpBuf != nullptr)
            {
                const CPoint pt = CentreIn(InsideOf(kImageIds[i]), m_images[i]);
                m_images[i].Draw(&dc, pt.x, pt.y, m_images[i].m_nWidth, m_images[i].m_nHeight);
            }
        for (int i = 0; i < kReportHistograms; ++i)
            if (m_histograms[i].m_lpBuf != nullptr)
            {
                const CPoint pt = CentreIn(InsideOf(kHistogramIds[i]), m_histograms[i]);
                m_histograms[i].Draw(&dc, pt.x, pt.y, m_histograms[i].m_nWidth,
                                     m_histograms[i].m_nHeight);
            }
    }
    CDialog::OnPaint();
}

void CReportDlg::OnSearchKey()
{
    const ReportKeySearch search = SearchReportKey(m_workbench, m_memo);
    m_strFound = search.strText;
    m_keyFound = search.best;
    UpdateData(FALSE);
    GetDlgItem(IDC_REPORT_USE_KEY)->EnableWindow(m_keyFound ? TRUE : FALSE);
}

void CReportDlg::OnUseKey()
{
    if (!m_keyFound)
        return;
    // As the key and the mode dialogs hand theirs over: the key line and the
    // key stream follow.
    m_workbench.SetKey(m_keyFound->key.Alpha, m_keyFound->key.Beta, m_keyFound->key.x0);
    m_workbench.SetArithmetic(m_keyFound->nArithmetic);
}

void CReportDlg::OnSaveReport()
{
    CFileDialog dlg(FALSE, "md", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kReportFilter,
                    this);
    dlg.m_ofn.lpstrInitialDir = ".";
    if (dlg.DoModal() == IDCANCEL)
        return;
    std::string strWhy;
    bool bSaved = false;
    {
        // 64 megapixels take a few seconds.
        CWaitCursor wait;
        bSaved = SaveReport(dlg.GetPathName(), m_workbench, m_memo, m_figures, m_strFound,
                            m_histograms, strWhy);
    }
    if (bSaved)
        MessageBox(ReportSavedText(dlg.GetPathName()), std::string(), MB_OK | MB_ICONINFORMATION);
    else if (!strWhy.empty())
        MessageBox(strWhy, std::string(), MB_OK | MB_ICONEXCLAMATION);
}
