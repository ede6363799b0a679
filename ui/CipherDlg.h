// SPDX-License-Identifier: MIT
// The main window: dialog 102, host of the workbench. Each button runs one
// workbench operation; the window does the file dialogs, the small dialogs,
// the message boxes and the drawing.
#pragma once

#include <optional>
#include <string>

#include "cipher/CipherWorkbench.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "ui/ReportMemo.h"

class CCipherDlg : public CDialog, public CWorkbenchHost
{
public:
    explicit CCipherDlg(CWnd* pParent = nullptr);
    ~CCipherDlg() override;

    // CWorkbenchHost
    void RefreshControls() override;
    void RedrawImage() override;
    void ReportOutOfMemory() override;

    CCipherWorkbench m_workbench;
    // A file to open once the window has started ("VORN FILE"), or empty.
    std::string m_strStartFile;
    CButton m_ctlImageArea;
    CPoint m_ptImage;
    HICON m_hIcon;
    // What the analysis report needs to know of the commands before it.
    CReportMemo m_report;

protected:
    const MessageMap& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HICON OnQueryDragIcon();
    void OnClose();
    void OnOpenImage();
    void OnEncryptImage();
    void OnDecryptImage();
    void OnAnalyse();
    void OnBreakImage();
    void OnSaveImage();
    void OnRandomKey();
    void OnArithmetic();
    void OnSetKey();
    void OnShowImage();
    void OnDropFiles(HDROP hDrop);
    LRESULT OnOpenStartFile(WPARAM wParam, LPARAM lParam);
    void OnReport();
    void OnViewer();
    void OnLButtonDblClk(UINT nFlags, CPoint pt);
    void OnGrey();
    void OnOpenCipher();

private:
    // The path chosen in the open dialog of "打开图象..."; none when cancelled.
    std::optional<std::string> ChooseImageFile();
    // Opens the file as "打开图象..." does; then, for an image of more than 8
    // bits a pixel, says how little of it the commands reach.
    void OpenFile(const std::string& strPath);
};

// The top-left corner of the 256 x 256 image area centred in the group box
// (client coordinates); the halves truncate toward zero, so a box narrower
// than 256 pixels puts the area left of (or above) it by half the difference.
CPoint ImageOrigin(const CRect& rectGroupBox);

// The filter of both file dialogs.
inline constexpr const char* kBmpFilter = "Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*||";
// The save dialog's: the same, then the PNG type the image is also saved as.
inline constexpr const char* kSaveFilter = "Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*|"
                                           "PNG 图象(*.png)|*.png||";
// The open dialog's: the same, and every kind of image it opens.
inline constexpr const char* kOpenFilter = "Bmp Files(*.bmp)|*.bmp|All Files(*.*)|*.*|"
                                           "图象文件(*.bmp;*.png;*.jpg;*.jpeg)|"
                                           "*.bmp;*.png;*.jpg;*.jpeg||";

// The note shown after an image of more than 8 bits a pixel has opened.
std::string ColourNoteText(int nBitCount);
// Why "打开密图..." kept the cipher image; empty when the file became it, or
// when it did not load (the loader has said why).
std::string CipherRefusalText(const CipherFileCheck& check, const CDib& plain);
