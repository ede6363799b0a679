// SPDX-License-Identifier: MIT
#include "ui/CipherDlg.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/window/DropFiles.h"
#include "platform/window/FileDialog.h"
#include "platform/window/PaintDc.h"
#include "platform/window/Resource.h"
#include "ui/AboutDlg.h"
#include "ui/ChaosModeDlg.h"
#include "ui/ReportDlg.h"
#include "ui/ReportPictures.h"
#include "ui/ResourceIds.h"
#include "ui/SetKeyDlg.h"
#include "ui/ViewerDlg.h"

namespace
{
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;
// Opens m_strStartFile, posted once the window has started.
constexpr UINT WM_OPEN_START_FILE = WM_APP + 1;

constexpr std::array<DialogItem, 15> kItems = {{
    {IDC_IMAGE_AREA, ControlClass::Button, BS_GROUPBOX, "图象显示区域", 7, 7, 248, 215},
    {IDC_SHOW_PLAIN, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, "显示原图", 27, 207, 48,
     10},
    {IDC_SHOW_CIPHER, ControlClass::Button, BS_AUTORADIOBUTTON, "显示密图", 98, 207, 48, 10},
    {IDC_SHOW_MASK, ControlClass::Button, BS_AUTORADIOBUTTON, "显示掩模图像", 169, 207, 64, 10},
    {IDC_KEY_INFO, ControlClass::Static, SS_LEFT | SS_CENTERIMAGE | WS_GROUP, "VORN密钥信息：", 7,
     229, 252, 13},
    {IDC_RANDOM_KEY, ControlClass::Button, kPushButton, "初始化密钥", 265, 12, 50, 14},
    {IDC_OPEN_IMAGE, ControlClass::Button, kPushButton, "打开图象...", 265, 60, 50, 14},
    {IDC_ENCRYPT_IMAGE, ControlClass::Button, kPushButton, "加密图象", 265, 84, 50, 14},
    {IDC_DECRYPT_IMAGE, ControlClass::Button, kPushButton, "解密图象", 265, 108, 50, 14},
    {IDC_ANALYSE, ControlClass::Button, kPushButton, "密码分析", 265, 132, 50, 14},
    {IDC_BREAK_IMAGE, ControlClass::Button, kPushButton, "破解图象", 265, 156, 50, 14},
    {IDC_SAVE_IMAGE, ControlClass::Button, kPushButton, "保存图象...", 265, 180, 50, 14},
    {IDC_ARITHMETIC, ControlClass::Button, kPushButton, "运算模式", 265, 204, 50, 14},
    {IDCANCEL, ControlClass::Button, kPushButton, "退出", 265, 228, 50, 14},
    // Second from the top on screen, last in the tab order.
    {IDC_SET_KEY, ControlClass::Button, kPushButton, "设置密钥...", 265, 36, 50, 14},
}};

const DialogTemplate kCipherDlgTemplate = {
    IDD_CIPHER_DIALOG,
    "HELT",
    "宋体",
    9,
    322,
    249,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    kItems,
};

constexpr int kImageSize = 256;
} // namespace

std::string ColourNoteText(int nBitCount)
{
    return "这是一幅每个象素 " + std::to_string(nBitCount) +
           " 位的彩色图象。加密、解密、密码分析和破解只处理它象素数组的前“宽×高”个字节，"
           "约为 24 位图象的三分之一，其余部分保持不变。\n"
           "\n"
           "窗口菜单中的“转为灰度”可把它转为 8 位灰度图象，整幅处理。";
}

std::string CipherRefusalText(const CipherFileCheck& check, const CDib& plain)
{
    const auto size = [](LONG nWidth, LONG nHeight)
    { return std::to_string(nWidth) + "×" + std::to_string(nHeight); };
    switch (check.nVerdict)
    {
    case CipherFileVerdict::NoPlainImage:
        return "还没有原图。请先用“打开图象...”打开原图，再打开它的密图。";
    case CipherFileVerdict::OtherSize:
        return "密图的大小（" + size(check.nWidth, check.nHeight) + "）与原图（" +
               size(plain.m_nWidth, plain.m_nHeight) + "）不同，不能与原图配对。";
    case CipherFileVerdict::OtherBitCount:
        return "密图每个象素 " + std::to_string(check.nBitCount) + " 位，原图每个象素 " +
               std::to_string(plain.m_nBitCount) + " 位，不能与原图配对。";
    default:
        return {};
    }
}

CPoint ImageOrigin(const CRect& rectGroupBox)
{
    return {rectGroupBox.left + (rectGroupBox.right - rectGroupBox.left - kImageSize) / 2,
            rectGroupBox.top + (rectGroupBox.bottom - rectGroupBox.top - kImageSize) / 2};
}

CCipherDlg::CCipherDlg(CWnd* pParent)
    : CDialog(kCipherDlgTemplate, pParent), m_workbench(*this), m_hIcon(AfxLoadIcon(IDR_MAINFRAME))
{
}

CCipherDlg::~CCipherDlg() = default;

const MessageMap& CCipherDlg::GetMessageMap() const
{
    static const MessageMap map = {
        msgmap::SysCommand(&CCipherDlg::OnSysCommand),
        msgmap::Paint(&CCipherDlg::OnPaint),
        msgmap::QueryDragIcon(&CCipherDlg::OnQueryDragIcon),
        msgmap::Close(&CCipherDlg::OnClose),
        msgmap::Clicked(IDC_OPEN_IMAGE, &CCipherDlg::OnOpenImage),
        msgmap::Clicked(IDC_ENCRYPT_IMAGE, &CCipherDlg::OnEncryptImage),
        msgmap::Clicked(IDC_DECRYPT_IMAGE, &CCipherDlg::OnDecryptImage),
        msgmap::Clicked(IDC_ANALYSE, &CCipherDlg::OnAnalyse),
        msgmap::Clicked(IDC_BREAK_IMAGE, &CCipherDlg::OnBreakImage),
        msgmap::Clicked(IDC_SAVE_IMAGE, &CCipherDlg::OnSaveImage),
        msgmap::Clicked(IDC_RANDOM_KEY, &CCipherDlg::OnRandomKey),
        msgmap::Clicked(IDC_ARITHMETIC, &CCipherDlg::OnArithmetic),
        msgmap::Clicked(IDC_SET_KEY, &CCipherDlg::OnSetKey),
        msgmap::Clicked(IDC_SHOW_PLAIN, &CCipherDlg::OnShowImage),
        msgmap::Clicked(IDC_SHOW_CIPHER, &CCipherDlg::OnShowImage),
        msgmap::Clicked(IDC_SHOW_MASK, &CCipherDlg::OnShowImage),
        msgmap::DropFiles(&CCipherDlg::OnDropFiles),
        msgmap::Message(WM_OPEN_START_FILE, &CCipherDlg::OnOpenStartFile),
        msgmap::LButtonDblClk(&CCipherDlg::OnLButtonDblClk),
    };
    return map;
}

void CCipherDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IMAGE_AREA, m_ctlImageArea);
    // The key line needs nothing back: the control holds what was written.
    std::string strKeyInfo = m_workbench.GetKeyInfo();
    DDX_Text(pDX, IDC_KEY_INFO, strKeyInfo);
    DDV_MaxChars(pDX, strKeyInfo, 256);
    int nShow = static_cast<int>(m_workbench.GetShow());
    DDX_Radio(pDX, IDC_SHOW_PLAIN, nShow);
    if (pDX->m_bSaveAndValidate != FALSE && !pDX->m_bFailed)
        m_workbench.SelectImage(static_cast<ShowImage>(nShow));
}

BOOL CCipherDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The report's, the viewer's, the grey and the cipher image's entry, then
    // the About entry last in the window menu.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE); pSysMenu != nullptr)
    {
        for (const auto& [nString, nCommand] :
             {std::pair{IDS_REPORTBOX, IDM_REPORTBOX}, std::pair{IDS_VIEWERBOX, IDM_VIEWERBOX},
              std::pair{IDS_GREYBOX, IDM_GREY}, std::pair{IDS_OPENCIPHERBOX, IDM_OPENCIPHER}})
        {
            std::string strMenu;
            AfxLoadString(nString, strMenu);
            if (!strMenu.empty())
                pSysMenu->AppendMenu(MF_STRING, nCommand, strMenu);
        }
        std::string strAboutMenu;
        AfxLoadString(IDS_ABOUTBOX, strAboutMenu);
        if (!strAboutMenu.empty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CRect rect;
    m_ctlImageArea.GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_ptImage = ImageOrigin(rect);

    if (!m_workbench.Initialize())
        return FALSE;
    // A file named on the command line or dropped on the window opens as one
    // chosen with "打开图象..." does; the start-up file once the window shows.
    DragAcceptFiles(TRUE);
    if (!m_strStartFile.empty())
        PostMessage(WM_OPEN_START_FILE);
    return TRUE;
}

void CCipherDlg::RefreshControls()
{
    UpdateData(FALSE);
}

void CCipherDlg::RedrawImage()
{
    CDib* pDib = m_workbench.ImageToDraw();
    if (pDib == nullptr)
        return;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    pDib->Draw(pDC, m_ptImage.x, m_ptImage.y, kImageSize, kImageSize);
    ReleaseDC(pDC);
}

void CCipherDlg::ReportOutOfMemory()
{
    MessageBox(kOutOfMemoryBox, std::string(), MB_OK);
}

void CCipherDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
    {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    }
    else if ((nID & 0xFFF0) == IDM_REPORTBOX)
    {
        OnReport();
    }
    else if ((nID & 0xFFF0) == IDM_VIEWERBOX)
    {
        OnViewer();
    }
    else if ((nID & 0xFFF0) == IDM_GREY)
    {
        OnGrey();
    }
    else if ((nID & 0xFFF0) == IDM_OPENCIPHER)
    {
        OnOpenCipher();
    }
    else
    {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CCipherDlg::OnPaint()
{
    if (IsIconic() != FALSE)
    {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;
        DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
    }
    else
    {
        RedrawImage();
        CDialog::OnPaint();
    }
}

HICON CCipherDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CCipherDlg::OnClose()
{
    m_workbench.Close();
    CDialog::OnClose();
}

std::optional<std::string> CCipherDlg::ChooseImageFile()
{
    CFileDialog dlg(TRUE, "bmp", nullptr, 0, kOpenFilter, this);
    dlg.m_ofn.lpstrInitialDir = ".";
    if (dlg.DoModal() == IDCANCEL)
        return std::nullopt;
    return dlg.GetPathName();
}

void CCipherDlg::OnOpenImage()
{
    if (const std::optional<std::string> strPath = ChooseImageFile())
        OpenFile(*strPath);
}

void CCipherDlg::OnOpenCipher()
{
    const std::optional<std::string> strPath = ChooseImageFile();
    if (!strPath)
        return;
    // Only the cipher image changes: the plain image, and with it whether it
    // is a broken one, stays, as after "加密图象".
    const CipherFileCheck check = m_workbench.OpenCipherImage(*strPath);
    if (const std::string strWhy = CipherRefusalText(check, m_workbench.GetPlainImage());
        !strWhy.empty())
        MessageBox(strWhy, std::string(), MB_OK | MB_ICONEXCLAMATION);
}

void CCipherDlg::OnDropFiles(HDROP hDrop)
{
    if (DragQueryFileCount(hDrop) > 0)
        OpenFile(DragQueryFile(hDrop, 0));
}

LRESULT CCipherDlg::OnOpenStartFile(WPARAM, LPARAM)
{
    OpenFile(m_strStartFile);
    return 0;
}

void CCipherDlg::OpenFile(const std::string& strPath)
{
    const bool bOpened =
        !m_workbench.OpenImage(strPath).Failed() && HoldsImage(m_workbench.GetPlainImage());
    // A failed open leaves the plain image, and whether a break made it, as it was.
    if (bOpened)
        m_report.bBroken = false;
    const CDib& plain = m_workbench.GetPlainImage();
    if (bOpened && plain.m_nBitCount > 8)
        MessageBox(ColourNoteText(plain.m_nBitCount), std::string(), MB_OK | MB_ICONINFORMATION);
}

void CCipherDlg::OnSaveImage()
{
    CFileDialog dlg(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSaveFilter,
                    this);
    dlg.m_ofn.lpstrInitialDir = ".";
    if (dlg.DoModal() == IDCANCEL)
        return;
    UpdateData(TRUE);
    m_workbench.SaveImage(dlg.GetPathName());
}

void CCipherDlg::OnRandomKey()
{
    m_workbench.RandomKey();
}

void CCipherDlg::OnSetKey()
{
    const CCipherKey key = m_workbench.GetKey();
    CSetKeyDlg dlg;
    dlg.m_nAlpha = key.Alpha;
    dlg.m_nBeta = key.Beta;
    dlg.m_nX0 = key.x0;
    if (dlg.DoModal() == IDCANCEL)
        return;
    m_workbench.SetKey(dlg.m_nAlpha, dlg.m_nBeta, dlg.m_nX0);
}

void CCipherDlg::OnArithmetic()
{
    CChaosModeDlg dlg;
    dlg.m_nMode = m_workbench.GetArithmetic();
    if (dlg.DoModal() == IDCANCEL)
        return;
    m_workbench.SetArithmetic(static_cast<ChaosArithmetic>(dlg.m_nMode));
}

void CCipherDlg::OnEncryptImage()
{
    m_workbench.EncryptImage();
}

void CCipherDlg::OnDecryptImage()
{
    m_workbench.DecryptImage();
    m_report.bBroken = false;
}

void CCipherDlg::OnAnalyse()
{
    m_workbench.AnalyseImages();
    // What it found, with the pair it compared, kept for the report.
    RememberAnalysis(m_report, m_workbench);
}

void CCipherDlg::OnBreakImage()
{
    // The plain image that the break replaces stays in the report as a thumbnail.
    RememberBreak(m_report, m_workbench);
    m_workbench.BreakImage();
}

void CCipherDlg::OnShowImage()
{
    UpdateData(TRUE);
    RedrawImage();
}

void CCipherDlg::OnGrey()
{
    // The plain image it replaces is no longer the one a break made.
    if (m_workbench.ConvertToGrey())
        m_report.bBroken = false;
}

void CCipherDlg::OnReport()
{
    CReportDlg dlg(m_workbench, m_report);
    dlg.DoModal();
}

void CCipherDlg::OnViewer()
{
    CViewerDlg dlg(m_workbench, m_report);
    dlg.DoModal();
}

void CCipherDlg::OnLButtonDblClk(UINT, CPoint pt)
{
    // The picture's square opens the viewer.
    if (pt.x >= m_ptImage.x && pt.x < m_ptImage.x + kImageSize && pt.y >= m_ptImage.y &&
        pt.y < m_ptImage.y + kImageSize)
        OnViewer();
}
