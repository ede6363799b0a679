// SPDX-License-Identifier: MIT
// The analysis report: dialog 131, "密码分析报告", opened from the window
// menu. It shows the workbench's four images side by side, what the last
// analysis found, the cipher's figures for the plain and cipher images with
// their histograms, searches the key, hands a found key to the workbench, and
// saves all of it as a report file with its pictures.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "image/Dib.h"
#include "measure/KeySpace.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "ui/ReportMemo.h"
#include "ui/ReportText.h"

class CCipherWorkbench;

// The four image frames, in the order of ReportImage.
constexpr int IDC_REPORT_PLAIN = 1101;
constexpr int IDC_REPORT_CIPHER = 1102;
constexpr int IDC_REPORT_MASK = 1103;
constexpr int IDC_REPORT_BROKEN = 1104;
// The two histogram frames.
constexpr int IDC_REPORT_HIST_PLAIN = 1105;
constexpr int IDC_REPORT_HIST_CIPHER = 1106;
// The summary lines above the figures.
constexpr int IDC_REPORT_ATTACK = 1110;
constexpr int IDC_REPORT_MEASURED = 1111;
constexpr int IDC_REPORT_PAIR = 1131;
// The headings of the cipher figures' two columns.
constexpr int IDC_REPORT_COLUMN_PLAIN = 1132;
constexpr int IDC_REPORT_COLUMN_CIPHER = 1133;
// The captions of the two histograms.
constexpr int IDC_REPORT_HIST_PLAIN_CAPTION = 1134;
constexpr int IDC_REPORT_HIST_CIPHER_CAPTION = 1135;
// Why NPCR and UACI fail, where they do.
constexpr int IDC_REPORT_WHY = 1130;
// The key search.
constexpr int IDC_REPORT_SEARCH = 1140;
constexpr int IDC_REPORT_USE_KEY = 1141;
constexpr int IDC_REPORT_FOUND = 1142;
constexpr int IDC_REPORT_SAVE = 1143;
// The texts and boxes that nothing names, numbered from here in template order.
constexpr int IDC_REPORT_FIRST_TEXT = 1300;

// The filter of the report's save dialog.
inline constexpr const char* kReportFilter =
    "Markdown Files(*.md)|*.md|Text Files(*.txt)|*.txt|All Files(*.*)|*.*||";

class CReportDlg : public CDialog
{
public:
    CReportDlg(CCipherWorkbench& workbench, const CReportMemo& memo, CWnd* pParent = nullptr);
    ~CReportDlg() override;

    // What the dialog shows, texts and pictures.
    ReportFigures m_figures;
    std::array<CDib, kReportImages> m_images;         // thumbnails shown; empty where none
    std::array<CDib, kReportHistograms> m_histograms; // plots; empty where none
    // The key search's result, and the key "使用此密钥" hands over.
    std::string m_strFound;
    std::optional<FullKey> m_keyFound;

protected:
    const MessageMap& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnSearchKey();
    void OnUseKey();
    void OnSaveReport();

private:
    // The inside of a frame control, in client pixels.
    CRect InsideOf(int nID);
    // Lays the controls out for a client area of cx x cy pixels and makes
    // the pictures anew at their frames' size.
    void PlaceControls(int cx, int cy);
    void MakePictures();

    CCipherWorkbench& m_workbench;
    const CReportMemo& m_memo;
    int m_nTextPercent = 100; // the text's size against the template's
};
