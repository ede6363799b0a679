// SPDX-License-Identifier: MIT
// The program's dialogs on the system's dialog manager: the main window, the
// key dialog, the arithmetic dialog and the About box, their controls found
// by id, clicked with BM_CLICK and read back from the controls.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "AnswerDialog.h"
#include "cli/CliRunner.h"
#include "core/support/TempDir.h"
#include "image/Dib.h"
#include "image/DibMessages.h"
#include "image/PixelOffset.h"
#include "platform/win32/DrawDibWin32.h"
#include "platform/win32/MessageBoxWin32.h"
#include "platform/window/DialogUnits.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Services.h"
#include "support/BmpFile.h"
#include "support/JpegFile.h"
#include "support/RecordingMessageBox.h"
#include "support/ViewerStatus.h"
#include "ui/AboutDlg.h"
#include "ui/ChaosModeDlg.h"
#include "ui/CipherApp.h"
#include "ui/CipherDlg.h"
#include "ui/ReportDlg.h"
#include "ui/ReportFile.h"
#include "ui/ReportText.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/SetKeyDlg.h"
#include "ui/ViewerDlg.h"
// (last: after our headers)
#include "platform/core/WindowsApi.h"

namespace
{
// What the boxes showed: "caption: text" each.
std::vector<std::string> Shown(const CRecordingMessageBox& boxes)
{
    std::vector<std::string> shown;
    for (const RecordedMessage& message : boxes.Boxes())
        shown.push_back(message.strCaption + ": " + message.strText);
    return shown;
}

std::string TextOf(HWND hDlg, int nID)
{
    std::array<wchar_t, 1024> text{};
    ::GetDlgItemTextW(hDlg, nID, text.data(), static_cast<int>(text.size()));
    std::string str;
    for (const wchar_t* p = text.data(); *p != 0; ++p)
    {
        const auto c = static_cast<unsigned>(*p);
        if (c < 0x80)
            str += static_cast<char>(c);
        else if (c < 0x800)
            str += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            str +=
                {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    }
    return str;
}

void SetText(HWND hDlg, int nID, const char* lpszText)
{
    std::wstring wstr;
    for (const char* p = lpszText; *p != 0; ++p)
        wstr += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    ::SetDlgItemTextW(hDlg, nID, wstr.c_str());
}

void Click(HWND hDlg, int nID)
{
    ::SendMessageW(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window as the screen shows it, frame included, into picture (bottom
// row first, as the image holds it).
void TakePicture(HWND hWnd, CDib& picture)
{
    RECT window;
    ::GetWindowRect(hWnd, &window);
    const int nWidth = window.right - window.left;
    const int nHeight = window.bottom - window.top;
    ASSERT_TRUE(picture.Create(nWidth, nHeight, 24, nullptr, 0));
    const WIN32_HDC hWindowDC = ::GetWindowDC(hWnd);
    const WIN32_HDC hMemoryDC = ::CreateCompatibleDC(hWindowDC);
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, nWidth, nHeight);
    const HGDIOBJ hOld = ::SelectObject(hMemoryDC, hBitmap);
    ::BitBlt(hMemoryDC, 0, 0, nWidth, nHeight, hWindowDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemoryDC, hOld);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    const int nRows =
        ::GetDIBits(hMemoryDC, hBitmap, 0, nHeight, picture.m_lpBits, &info, DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemoryDC);
    ::ReleaseDC(hWnd, hWindowDC);
    EXPECT_EQ(nRows, nHeight);
}

// Whether the inside of a frame control (its lines left out) shows more than
// one colour in a picture of its dialog.
bool FrameShowsAPicture(const CDib& picture, HWND hDlg, int nID)
{
    RECT window, frame;
    ::GetWindowRect(hDlg, &window);
    ::GetWindowRect(::GetDlgItem(hDlg, nID), &frame);
    const BYTE* lpFirst = nullptr;
    for (long y = frame.top + 3; y < frame.bottom - 3; ++y)
        for (long x = frame.left + 3; x < frame.right - 3; ++x)
        {
            const long nRowFromBottom = picture.m_nHeight - 1 - (y - window.top);
            const BYTE* lpPixel = picture.m_lpBits +
                                  static_cast<std::size_t>(nRowFromBottom) * picture.m_nRowBytes +
                                  3 * static_cast<std::size_t>(x - window.left);
            if (lpFirst == nullptr)
                lpFirst = lpPixel;
            else if (!std::equal(lpPixel, lpPixel + 3, lpFirst))
                return true;
        }
    return false;
}

// Lets the windows of this thread handle what is waiting for them, for a while.
void PumpMessages()
{
    for (int i = 0; i < 20; ++i)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(20);
    }
}

class VornWin32Test : public testing::Test
{
protected:
    void SetUp() override { RegisterProgramResources(); }
    CRecordingMessageBox m_boxes;
};
} // namespace

TEST_F(VornWin32Test, TheKeyDialogReadsRefusesAndWarnsWithThePlatformsTexts)
{
    const std::string strByte = "VORN: “请填入一个在0和255之间的整数。”";
    const std::string strRange = "VORN: “请填入一个在0和65535之间的整数。”";
    const std::string strUInt = "VORN: “请填入一个正整数。”";
    const std::string strWarning = "警告: 您输入的Alpha与Beta不满足基本条件，请重新输入！";
    struct Case
    {
        const char* a;
        const char* b;
        const char* x;
        std::string strBox; // empty: OK ends the dialog
        int nFocus;         // the refused field
    };
    const Case cases[] = {
        {"3", "5", "1000", "", 0},
        {"9", "5", "9", strWarning, IDC_X0},
        {"256", "5", "9", strByte, IDC_ALPHA},
        {"3", "x", "9", strByte, IDC_BETA},
        {"3", "5", "65536", strRange, IDC_X0},
        {"3", "5", "-1", strUInt, IDC_X0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b + "|" + c.x);
        m_boxes.Clear();
        CSetKeyDlg dlg;
        dlg.m_nAlpha = 2;
        dlg.m_nBeta = 3;
        dlg.m_nX0 = 200;
        AnswerNextDialog(
            [&](HWND hDlg)
            {
                EXPECT_EQ(TextOf(hDlg, IDC_ALPHA), "2");
                EXPECT_EQ(TextOf(hDlg, IDC_X0), "200");
                SetText(hDlg, IDC_ALPHA, c.a);
                SetText(hDlg, IDC_BETA, c.b);
                SetText(hDlg, IDC_X0, c.x);
                // Enter in x(0): the dialog manager's command of the default button.
                ::SetFocus(::GetDlgItem(hDlg, IDC_X0));
                ::SendMessageW(hDlg, WM_COMMAND, IDOK,
                               reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
                if (c.strBox.empty())
                    return true;
                EXPECT_EQ(dlg.m_nModalResult, -1);
                EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.nFocus);
                Click(hDlg, IDCANCEL);
                return true;
            });
        const int nResult = dlg.DoModal();
        EXPECT_EQ(nResult, c.strBox.empty() ? IDOK : IDCANCEL);
        EXPECT_EQ(Shown(m_boxes),
                  c.strBox.empty() ? std::vector<std::string>{} : std::vector{c.strBox});
        if (c.strBox.empty())
        {
            EXPECT_EQ(dlg.m_nAlpha, 3);
            EXPECT_EQ(dlg.m_nBeta, 5);
            EXPECT_EQ(dlg.m_nX0, 1000U);
        }
    }
}

TEST_F(VornWin32Test, TheArithmeticDialogAndTheAboutBoxShowTheirTemplates)
{
    CChaosModeDlg mode;
    mode.m_nMode = 0;
    AnswerNextDialog(
        [](HWND hDlg)
        {
            EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_MODE_FIXED8), BST_CHECKED);
            Click(hDlg, IDC_MODE_IEEE);
            Click(hDlg, IDOK);
            return true;
        });
    EXPECT_EQ(mode.DoModal(), IDOK);
    EXPECT_EQ(mode.m_nMode, 1);

    CAboutDlg about;
    AnswerNextDialog(
        [&](HWND hDlg)
        {
            std::array<wchar_t, 64> text{};
            ::GetWindowTextW(hDlg, text.data(), 64);
            EXPECT_STREQ(text.data(), L"关于 HELT");
            ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
            return true;
        });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(m_boxes.Count(), 0U);
}

TEST_F(VornWin32Test, TheRoadOfTheAttackByClicksWritesWhatVornCliWrites)
{
    CTempDir dir;
    const std::string strShapes = HELT_SOURCE_DIR "/samples/shapes.bmp";
    const std::string strWaves = HELT_SOURCE_DIR "/samples/waves.bmp";
    CNextFileNameService files;
    SetFileDialogService(&files);
    CCipherDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const HWND hDlg = dlg.GetSafeHwnd();
    const CCipherKey key = dlg.m_workbench.GetKey();

    files.AddAnswer(strShapes);
    Click(hDlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SHOW_PLAIN), BST_CHECKED);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SHOW_CIPHER), BST_CHECKED);
    files.AddAnswer(dir.File("cipher.bmp"));
    Click(hDlg, IDC_SAVE_IMAGE);
    Click(hDlg, IDC_ANALYSE);
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SHOW_MASK), BST_CHECKED);
    files.AddAnswer(strWaves);
    Click(hDlg, IDC_OPEN_IMAGE);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    Click(hDlg, IDC_BREAK_IMAGE);
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SHOW_PLAIN), BST_CHECKED);
    files.AddAnswer(dir.File("broken.bmp"));
    Click(hDlg, IDC_SAVE_IMAGE);
    // The radio buttons choose what is shown (and saved).
    Click(hDlg, IDC_SHOW_MASK);
    EXPECT_EQ(dlg.m_workbench.GetShow(), ShowImage::Mask);
    EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_SHOW_PLAIN), BST_UNCHECKED);
    Click(hDlg, IDC_SHOW_CIPHER);
    EXPECT_EQ(dlg.m_workbench.GetShow(), ShowImage::Cipher);
    EXPECT_EQ(files.m_requests.size(), 4U);
    EXPECT_EQ(m_boxes.Count(), 0U);
    dlg.DestroyWindow();
    SetFileDialogService(nullptr);

    std::ostringstream out, err;
    const std::string strMode = dlg.m_workbench.m_nArithmetic == Fixed8 ? "fixed8" : "ieee";
    const std::vector<std::string> args = {"key",
                                           std::to_string(key.Alpha),
                                           std::to_string(key.Beta),
                                           std::to_string(key.x0),
                                           "mode",
                                           strMode,
                                           "open",
                                           strShapes,
                                           "encrypt",
                                           "save",
                                           dir.File("cli-cipher.bmp"),
                                           "analyse",
                                           "open",
                                           strWaves,
                                           "encrypt",
                                           "break",
                                           "save",
                                           dir.File("cli-broken.bmp")};
    ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    EXPECT_EQ(FileBytes(dir.File("cipher.bmp")), FileBytes(dir.File("cli-cipher.bmp")));
    EXPECT_EQ(FileBytes(dir.File("broken.bmp")), FileBytes(dir.File("cli-broken.bmp")));
    EXPECT_GT(FileBytes(dir.File("broken.bmp")).size(), 1000U);
}

// The main window on the system's message boxes (recorded, not shown) and
// drawing, its file dialogs answered from a list.
class VornWin32WindowTest : public VornWin32Test
{
protected:
    void SetUp() override
    {
        VornWin32Test::SetUp();
        ASSERT_TRUE(m_dlg.Create());
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    CWin32MessageBoxService m_systemBoxes;
    CWin32DrawDibService m_drawing;
    CNextFileNameService m_files;
    const CServiceScope m_services{m_systemBoxes, m_drawing, m_files};
    const CRecordingMessageBox m_shown; // after the services: recorded, not shown
    CCipherDlg m_dlg;
};

// The analysis report, opened by the window menu's command after the demo's
// first pair was analysed and the second image encrypted: its figures and
// pictures are there, it names the analysed pair as no longer held, its
// search (on the cipher image held, so) finds the demo's key, and that key
// decrypts the second image completely.
TEST_F(VornWin32WindowTest, TheReportShowsItsFiguresAndItsFoundKeyDecryptsTheSecondImage)
{
    CCipherApp app;
    app.m_pMainWnd = &m_dlg; // the owner of the report
    const HWND hDlg = m_dlg.GetSafeHwnd();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    const std::string strDemoKey = "Alpha=3，Beta=6，x0=151，IEEE浮点运算";

    wb.SetKey(3, 6, 151);
    wb.SetArithmetic(Ieee);
    m_files.AddAnswer(HELT_SOURCE_DIR "/samples/shapes.bmp");
    Click(hDlg, IDC_OPEN_IMAGE);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    Click(hDlg, IDC_ANALYSE);
    m_files.AddAnswer(HELT_SOURCE_DIR "/samples/waves.bmp");
    Click(hDlg, IDC_OPEN_IMAGE);
    const std::vector<BYTE> waves(wb.m_dibPlain.m_lpBits,
                                  wb.m_dibPlain.m_lpBits + wb.m_dibPlain.m_nImageBytes);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    // Another key, and Fixed8, so that the found key must change both.
    wb.SetKey(5, 2, 7);
    wb.SetArithmetic(Fixed8);
    const ReportFigures expected = MeasureReport(wb, m_dlg.m_report);
    CTempDir dir;
    const std::string strReportDir = dir.File("分析报告");
    std::filesystem::create_directory(platform::PathOfUtf8(strReportDir));

    bool bSeen = false;
    std::string strFound;
    AnswerNextDialog(
        [&](HWND hReport)
        {
            bSeen = true;
            std::array<wchar_t, 64> caption{};
            ::GetWindowTextW(hReport, caption.data(), static_cast<int>(caption.size()));
            EXPECT_STREQ(caption.data(), L"密码分析报告");
            EXPECT_FALSE(::IsWindowEnabled(hDlg));
            EXPECT_EQ(TextOf(hReport, IDC_REPORT_ATTACK), expected.strAttack);
            EXPECT_EQ(TextOf(hReport, IDC_REPORT_PAIR), expected.strPair);
            EXPECT_NE(expected.strPair.find("shapes.bmp"), std::string::npos);
            EXPECT_NE(expected.strPair.find("已不是这一对"), std::string::npos);
            EXPECT_EQ(TextOf(hReport, IDC_REPORT_MEASURED), expected.strMeasured);
            EXPECT_EQ(TextOf(hReport, IDC_REPORT_COLUMN_PLAIN), expected.columns[0]);
            EXPECT_EQ(TextOf(hReport, IDC_REPORT_WHY), expected.strNoDiffusion);
            for (int f = 0; f < kReportFigures; ++f)
            {
                const ReportFigureInfo& info = kReportFigureInfo[f];
                SCOPED_TRACE(info.lpszName);
                // Nothing was broken yet: that figure alone has no value.
                EXPECT_EQ(expected.values[f][0].empty(), f == kFigBrokenRight);
                EXPECT_EQ(TextOf(hReport, info.nFirstId), expected.values[f][0]);
                if (info.bAttack)
                {
                    EXPECT_EQ(TextOf(hReport, info.nFirstId + kAttackMeaningOffset),
                              expected.meanings[f]);
                }
                if (info.bTwoValues)
                {
                    EXPECT_EQ(TextOf(hReport, info.nFirstId + 1), expected.values[f][1]);
                }
            }

            ::SetForegroundWindow(hReport);
            ::RedrawWindow(hReport, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN |
                               RDW_UPDATENOW);
            CDib picture;
            TakePicture(hReport, picture);
            if (picture.m_lpBits == nullptr)
                return true;
            EXPECT_TRUE(picture.Save(HELT_WIN32_TEST_OUTPUT_DIR "/vorn-report.png"));
            struct Frame
            {
                int nID;
                bool bPicture;
            };
            const Frame frames[] = {{IDC_REPORT_PLAIN, true},      {IDC_REPORT_CIPHER, true},
                                    {IDC_REPORT_MASK, true},       {IDC_REPORT_BROKEN, false},
                                    {IDC_REPORT_HIST_PLAIN, true}, {IDC_REPORT_HIST_CIPHER, true}};
            for (const Frame& frame : frames)
            {
                SCOPED_TRACE(frame.nID);
                const HWND hFrame = ::GetDlgItem(hReport, frame.nID);
                EXPECT_NE(hFrame, nullptr);
                if (hFrame == nullptr)
                    continue;
                EXPECT_EQ(::GetWindowLongW(hFrame, GWL_STYLE) & SS_TYPEMASK, SS_ETCHEDFRAME);
                EXPECT_EQ(FrameShowsAPicture(picture, hReport, frame.nID), frame.bPicture);
            }

            // Resizable and maximisable; the picture frames take the room.
            const auto dwStyle = static_cast<DWORD>(::GetWindowLongW(hReport, GWL_STYLE));
            EXPECT_NE(dwStyle & WS_THICKFRAME, 0U);
            EXPECT_NE(dwStyle & WS_MAXIMIZEBOX, 0U);
            auto sizeOf = [&](int nID)
            {
                RECT rect{};
                ::GetWindowRect(::GetDlgItem(hReport, nID), &rect);
                return std::pair{rect.right - rect.left, rect.bottom - rect.top};
            };
            // The text's height, from the font the attack's line shows in.
            auto textHeight = [&]
            {
                LOGFONTW font{};
                const auto hFont = reinterpret_cast<HFONT>(
                    ::SendMessageW(::GetDlgItem(hReport, IDC_REPORT_ATTACK), WM_GETFONT, 0, 0));
                return hFont != nullptr && ::GetObjectW(hFont, sizeof font, &font) != 0
                           ? static_cast<int>(std::abs(font.lfHeight))
                           : 0;
            };
            // The report may start as tall as the screen: it is made smaller
            // first, then grown wider and back to its height.
            RECT window{};
            ::GetWindowRect(hReport, &window);
            const int cx = window.right - window.left, cy = window.bottom - window.top;
            ::MoveWindow(hReport, window.left, window.top, cx, cy / 2, TRUE);
            const auto plainBefore = sizeOf(IDC_REPORT_PLAIN);
            const auto histogramBefore = sizeOf(IDC_REPORT_HIST_CIPHER);
            const int nTextBefore = textHeight();
            EXPECT_GT(nTextBefore, 0);
            ::MoveWindow(hReport, window.left, window.top, cx + 300, cy, TRUE);
            // This screen's 1024 pixels leave the report shorter than its
            // template: its image frames keep their least height, the
            // histograms theirs, and the width goes to both.
            for (const auto& [before, after] :
                 {std::pair{plainBefore, sizeOf(IDC_REPORT_PLAIN)},
                  std::pair{histogramBefore, sizeOf(IDC_REPORT_HIST_CIPHER)}})
            {
                EXPECT_GT(after.first, before.first);
                EXPECT_GE(after.second, before.second);
            }
            // The text never falls below the template's; there is no height
            // to spare for more (the back end's scaling is tested on its own).
            EXPECT_GE(textHeight(), nTextBefore);

            const HWND hUse = ::GetDlgItem(hReport, IDC_REPORT_USE_KEY);
            EXPECT_FALSE(::IsWindowEnabled(hUse));
            Click(hReport, IDC_REPORT_SEARCH);
            strFound = TextOf(hReport, IDC_REPORT_FOUND);
            EXPECT_TRUE(::IsWindowEnabled(hUse));
            Click(hReport, IDC_REPORT_USE_KEY);
            // Saved into a folder named in Chinese: the names stay UTF-8
            // through to the system.
            m_files.AddAnswer(strReportDir + "/报告.md");
            Click(hReport, IDC_REPORT_SAVE);
            Click(hReport, IDOK);
            return true;
        });
    ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_REPORTBOX, 0);
    for (const char* lpszFile : {"/报告.md", "/报告-cipher.png", "/报告-metrics.svg"})
        EXPECT_TRUE(std::filesystem::exists(platform::PathOfUtf8(strReportDir + lpszFile)))
            << lpszFile;
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(::IsWindowEnabled(hDlg));
    EXPECT_EQ(strFound.rfind("只有密图", 0), 0U) << strFound;
    EXPECT_NE(strFound.find(strDemoKey), std::string::npos) << strFound;
    EXPECT_NE(strFound.find("\n原因：其次的密钥在 "), std::string::npos) << strFound;
    // The key line as the key and mode dialogs leave it.
    EXPECT_EQ(TextOf(hDlg, IDC_KEY_INFO), "VORN密钥信息：" + strDemoKey);

    Click(hDlg, IDC_DECRYPT_IMAGE);
    ASSERT_EQ(wb.m_dibPlain.m_nImageBytes, waves.size());
    EXPECT_TRUE(std::equal(waves.begin(), waves.end(), wb.m_dibPlain.m_lpBits));
    // The one box: where the report was saved.
    ASSERT_EQ(m_shown.Count(), 1U);
    EXPECT_EQ(m_shown.Boxes()[0].strText, ReportSavedText(strReportDir + "/报告.md"));
    EXPECT_EQ(m_shown.Boxes()[0].nType, MB_OK | MB_ICONINFORMATION);
}

// The window menu, the system's entries and ours: each entry has a letter of
// its own, greyed ones too (Wine's menu takes the first entry with a letter,
// even a greyed one, and does nothing), so that each letter chooses its
// entry and only C closes the window.
TEST_F(VornWin32WindowTest, EachWindowMenuEntryHasALetterOfItsOwn)
{
    const HMENU hMenu = ::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    std::map<wchar_t, std::vector<std::wstring>> byLetter;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            continue;
        std::array<wchar_t, 128> text{};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), text.data(), static_cast<int>(text.size()),
                         MF_BYPOSITION);
        const std::wstring strText = text.data();
        const auto nAmp = strText.find(L'&');
        const wchar_t letter = nAmp + 1 < strText.size()
                                   ? static_cast<wchar_t>(std::towupper(strText[nAmp + 1]))
                                   : L'\0';
        byLetter[letter].push_back(strText);
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID == SC_CLOSE || nID == IDM_OPENCIPHER)
        {
            EXPECT_EQ(letter, nID == SC_CLOSE ? L'C' : L'O');
        }
    }
    EXPECT_EQ(byLetter.count(L'\0'), 0U) << "an entry without a letter";
    for (const auto& [letter, texts] : byLetter)
        EXPECT_EQ(texts.size(), 1U) << "letter " << static_cast<int>(letter);
    EXPECT_GE(byLetter.size(), 7U); // Move, Close and our five
}

// The main window after an analysis, as a picture in the build folder for a
// person to look at; its size is the template's in the dialog font's units
// (which under Wine come from a stand-in font, so they are not Windows').
TEST_F(VornWin32WindowTest, TheMainWindowIsDrawnAndKeptAsAPicture)
{
    const HWND hDlg = m_dlg.GetSafeHwnd();
    m_files.AddAnswer(HELT_SOURCE_DIR "/samples/shapes.bmp");
    Click(hDlg, IDC_OPEN_IMAGE);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    Click(hDlg, IDC_ANALYSE);
    Click(hDlg, IDC_SHOW_CIPHER);
    ::SetForegroundWindow(hDlg);
    ::RedrawWindow(hDlg, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    PumpMessages();

    CRect client;
    m_dlg.GetClientRect(&client);
    const CRect expected = MapDialogUnits(m_dlg.BaseUnits(), 0, 0, 322, 249);
    EXPECT_NEAR(client.Width(), expected.Width(), 2);
    EXPECT_NEAR(client.Height(), expected.Height(), 2);
    EXPECT_GE(m_dlg.BaseUnits().cx, 5);
    EXPECT_LE(m_dlg.BaseUnits().cx, 10);
    EXPECT_GE(m_dlg.BaseUnits().cy, 11);
    EXPECT_LE(m_dlg.BaseUnits().cy, 20);

    RECT window;
    ::GetWindowRect(hDlg, &window);
    const int nHeight = window.bottom - window.top;
    CDib picture;
    TakePicture(hDlg, picture);
    ASSERT_NE(picture.m_lpBits, nullptr);
    EXPECT_TRUE(picture.Save(HELT_WIN32_TEST_OUTPUT_DIR "/vorn-main-window.png"));

    // The image area shows the cipher image: its middle row is not one colour.
    POINT origin = {m_dlg.m_ptImage.x, m_dlg.m_ptImage.y + 128};
    ::ClientToScreen(hDlg, &origin);
    const int nRowFromBottom = nHeight - 1 - (origin.y - window.top);
    const BYTE* lpRow = picture.m_lpBits +
                        static_cast<std::size_t>(nRowFromBottom) * picture.m_nRowBytes +
                        3 * static_cast<std::size_t>(origin.x - window.left);
    int nChanges = 0;
    for (int x = 0; x + 1 < 256; ++x)
        nChanges += lpRow[3 * x] != lpRow[3 * (x + 1)] ? 1 : 0;
    EXPECT_GT(nChanges, 10);
}

namespace
{
// Holds Ctrl down for the key state this thread reads, while it lives.
class CCtrlHeld
{
public:
    CCtrlHeld() { SetCtrl(0x80); }
    ~CCtrlHeld() { SetCtrl(0); }
    CCtrlHeld(const CCtrlHeld&) = delete;
    CCtrlHeld& operator=(const CCtrlHeld&) = delete;

private:
    static void SetCtrl(BYTE nState)
    {
        std::array<BYTE, 256> keys{};
        ::GetKeyboardState(keys.data());
        keys[VK_CONTROL] = nState;
        ::SetKeyboardState(keys.data());
    }
};

bool IsChecked(HWND hDlg, int nID)
{
    return ::SendMessageW(::GetDlgItem(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
} // namespace

// The image viewer on the system's windows: the window menu's entry and a
// double click on the picture open it, resizable and maximisable; keys 1-4
// switch the image, Ctrl with + and - and the wheel step the zoom; at 1:1 and
// 2:1 every pixel of a non-square picture on the screen is its image pixel's;
// the status line reads the pixel under the cursor.
TEST_F(VornWin32WindowTest, TheViewerShowsThePicturesPixelSharpAndReadsThePixelUnderTheCursor)
{
    CCipherApp app;
    app.m_pMainWnd = &m_dlg;
    const HWND hDlg = m_dlg.GetSafeHwnd();
    CTempDir dir;
    {
        CDib noise;
        ASSERT_TRUE(noise.Create(300, 200, 8, nullptr, 0));
        for (DWORD i = 0; i < noise.m_nImageBytes; ++i)
            noise.m_lpBits[i] = static_cast<BYTE>((i * 2654435761u) >> 24);
        ASSERT_TRUE(noise.Save(dir.File("noise.bmp")));
    }
    m_files.AddAnswer(dir.File("noise.bmp"));
    Click(hDlg, IDC_OPEN_IMAGE);
    Click(hDlg, IDC_ENCRYPT_IMAGE);

    const auto dblClick = [&]
    {
        ::SendMessageW(hDlg, WM_LBUTTONDBLCLK, MK_LBUTTON,
                       MAKELPARAM(m_dlg.m_ptImage.x + 100, m_dlg.m_ptImage.y + 100));
    };
    const auto menu = [&] { ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_VIEWERBOX, 0); };
    for (const std::function<void()>& open :
         {std::function<void()>(menu), std::function<void()>(dblClick)})
    {
        bool bSeen = false;
        AnswerNextDialog(
            [&](HWND hViewer)
            {
                bSeen = true;
                std::array<wchar_t, 64> caption{};
                ::GetWindowTextW(hViewer, caption.data(), static_cast<int>(caption.size()));
                EXPECT_STREQ(caption.data(), L"图象查看");
                const auto dwStyle = static_cast<DWORD>(::GetWindowLongW(hViewer, GWL_STYLE));
                EXPECT_NE(dwStyle & WS_THICKFRAME, 0U);
                EXPECT_NE(dwStyle & WS_MAXIMIZEBOX, 0U);
                EXPECT_FALSE(::IsWindowEnabled(hDlg));
                Click(hViewer, IDCANCEL);
                return true;
            });
        open();
        EXPECT_TRUE(bSeen);
        EXPECT_TRUE(::IsWindowEnabled(hDlg));
    }

    CViewerDlg viewer(m_dlg.m_workbench, m_dlg.m_report);
    ASSERT_TRUE(viewer.Create());
    const HWND hViewer = viewer.GetSafeHwnd();
    const HWND hView = ::GetDlgItem(hViewer, IDC_VIEWER_VIEW);
    ASSERT_NE(hView, nullptr);
    ::MoveWindow(hViewer, 0, 0, 700, 450, TRUE);
    ::SetForegroundWindow(hViewer);
    PumpMessages();
    EXPECT_EQ(::GetFocus(), hView);

    // Keys 1-4 (3 and 4 have no image: no analysis, no break).
    struct Key
    {
        UINT nKey;
        int nShow;
        int nRadio;
    };
    for (const Key key : {Key{'1', 0, IDC_VIEWER_PLAIN}, Key{'3', 0, IDC_VIEWER_PLAIN},
                          Key{'2', 1, IDC_VIEWER_CIPHER}})
    {
        ::SendMessageW(hView, WM_KEYDOWN, key.nKey, 0);
        EXPECT_EQ(viewer.m_nShow, key.nShow) << key.nKey;
        EXPECT_TRUE(IsChecked(hViewer, key.nRadio)) << key.nKey;
    }
    // The zoom steps: 300 x 200 fits at 1:1 (not 2:1) in this view.
    EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Fit));
    {
        const CCtrlHeld ctrl;
        ::SendMessageW(hView, WM_KEYDOWN, VK_OEM_PLUS, 0);
        EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Two));
        ::SendMessageW(hView, WM_KEYDOWN, VK_ADD, 0);
        EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Four));
        ::SendMessageW(hView, WM_KEYDOWN, VK_OEM_MINUS, 0);
        EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Two));
    }
    POINT ptScreen = {50, 50};
    ::ClientToScreen(hView, &ptScreen);
    ::SendMessageW(hView, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                   MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Four));
    EXPECT_TRUE(IsChecked(hViewer, IDC_VIEWER_FOUR));
    // F, like 1-4, without Alt; then back to 4:1.
    ::SendMessageW(hView, WM_KEYDOWN, 'F', 0);
    EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Fit));
    EXPECT_TRUE(IsChecked(hViewer, IDC_VIEWER_FIT));
    Click(hViewer, IDC_VIEWER_FOUR);
    EXPECT_EQ(viewer.m_nZoom, static_cast<int>(ViewerZoom::Four));

    const CDib& cipher = m_dlg.m_workbench.m_dibCipher;
    for (const int nRadio : {IDC_VIEWER_ONE, IDC_VIEWER_TWO})
    {
        SCOPED_TRACE(nRadio);
        Click(hViewer, nRadio);
        ::RedrawWindow(hView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
        const CRect rect = viewer.m_layout.pictures.at(0).rect;
        EXPECT_EQ(rect.Width() * 2, rect.Height() * 3); // 300 : 200, to the pixel
        CDib picture;
        TakePicture(hView, picture);
        ASSERT_NE(picture.m_lpBits, nullptr);
        const CPoint visible = viewer.m_view.GetVisibleSize();
        const CPoint origin = DrawingOrigin(viewer.m_layout, visible);
        const CPoint scroll = viewer.m_view.GetScrollPosition();
        int nChecked = 0;
        for (LONG y = 0; y < visible.y; ++y)
            for (LONG x = 0; x < visible.x; ++x)
            {
                const auto hit =
                    HitTest(viewer.m_layout, {x + scroll.x - origin.x, y + scroll.y - origin.y});
                if (!hit)
                    continue;
                const BYTE nGrey = cipher.m_lpBits[PixelByteOffset(cipher, hit->x, hit->y)];
                const BYTE* lpPixel =
                    picture.m_lpBits +
                    static_cast<std::size_t>(picture.m_nHeight - 1 - y) * picture.m_nRowBytes +
                    3 * static_cast<std::size_t>(x);
                ASSERT_TRUE(lpPixel[0] == nGrey && lpPixel[1] == nGrey && lpPixel[2] == nGrey)
                    << "at " << x << ", " << y;
                ++nChecked;
            }
        EXPECT_GT(nChecked, 300 * 200 / 2);
        if (nRadio == IDC_VIEWER_ONE)
        {
            EXPECT_TRUE(picture.Save(HELT_WIN32_TEST_OUTPUT_DIR "/vorn-viewer.png"));
        }
    }

    // The status line at 2:1: pixel (25, 10) under the cursor.
    const CPoint origin = DrawingOrigin(viewer.m_layout, viewer.m_view.GetVisibleSize());
    const CPoint scroll = viewer.m_view.GetScrollPosition();
    const CRect rect = viewer.m_layout.pictures.at(0).rect;
    ::SendMessageW(
        hView, WM_MOUSEMOVE, 0,
        MAKELPARAM(origin.x + rect.left + 51 - scroll.x, origin.y + rect.top + 21 - scroll.y));
    const std::string strExpected = ExpectedPixelStatus(m_dlg.m_workbench, "noise.bmp", 25, 10);
    ASSERT_FALSE(strExpected.empty());
    EXPECT_EQ(TextOf(hViewer, IDC_VIEWER_STATUS), strExpected);
    viewer.DestroyWindow();
    EXPECT_EQ(m_shown.Count(), 0U);
}

// A colour photo through the window: one note, OK only, after the open; the
// window menu's grey entry; the cipher image then written as vorn-cli writes
// it; the open dialog's filters; no JPEG saved; a CMYK photo refused with its
// reason on a second line.
TEST_F(VornWin32WindowTest, AJpegPhotoOpensWithTheNoteTurnsGreyAndEncryptsAsVornCliDoes)
{
    CTempDir dir;
    const std::string strPhoto = dir.File("photo.jpg");
    {
        const std::vector<unsigned char> bytes =
            MakeJpeg({.nWidth = 64, .nHeight = 48, .nQuality = 90},
                     [](int x, int y, int c) { return static_cast<BYTE>(x * 3 + y * (c + 2)); });
        std::ofstream(strPhoto, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const HWND hDlg = m_dlg.GetSafeHwnd();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    wb.SetKey(3, 6, 151);
    wb.SetArithmetic(Ieee);

    m_files.AddAnswer(strPhoto);
    Click(hDlg, IDC_OPEN_IMAGE);
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 24);
    ASSERT_EQ(m_shown.Count(), 1U);
    EXPECT_EQ(m_shown.Boxes()[0].strText, ColourNoteText(24));
    EXPECT_EQ(m_shown.Boxes()[0].nType, MB_OK | MB_ICONINFORMATION);
    const std::vector<FileFilter>& filters = m_files.m_requests.at(0).filters;
    ASSERT_EQ(filters.size(), 3U);
    EXPECT_EQ(filters[2].strDescription, "图象文件(*.bmp;*.png;*.jpg;*.jpeg)");
    EXPECT_EQ(filters[2].strPattern, "*.bmp;*.png;*.jpg;*.jpeg");

    std::array<wchar_t, 64> entry{};
    ::GetMenuStringW(::GetSystemMenu(hDlg, FALSE), IDM_GREY, entry.data(),
                     static_cast<int>(entry.size()), MF_BYCOMMAND);
    EXPECT_STREQ(entry.data(), L"转为灰度(&G)");
    ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_GREY, 0);
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 8);
    EXPECT_EQ(wb.m_nPixels, 64 * 48);
    Click(hDlg, IDC_ENCRYPT_IMAGE);
    m_files.AddAnswer(dir.File("cipher.bmp"));
    Click(hDlg, IDC_SAVE_IMAGE);
    m_files.AddAnswer(dir.File("cipher.jpg"));
    Click(hDlg, IDC_SAVE_IMAGE);
    ASSERT_EQ(m_shown.Count(), 2U);
    EXPECT_EQ(m_shown.Boxes()[1].strText, kDibJpegNotSaved);
    EXPECT_FALSE(std::ifstream(dir.File("cipher.jpg")).good());
    EXPECT_EQ(m_files.m_requests.at(1).filters.size(), 3U); // the save dialog's, PNG last

    // A CMYK photo is refused with the reason on the box's second line.
    const std::string strCmyk = dir.File("cmyk.jpg");
    {
        const std::vector<unsigned char> bytes =
            MakeJpeg({.nComponents = 4}, [](int, int, int) { return BYTE{9}; });
        std::ofstream(strCmyk, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    m_files.AddAnswer(strCmyk);
    Click(hDlg, IDC_OPEN_IMAGE);
    ASSERT_EQ(m_shown.Count(), 3U);
    EXPECT_EQ(m_shown.Boxes()[2].strText,
              std::string(kDibBadFormat) + "\nCMYK 的 JPEG 图像不受支持");
    EXPECT_EQ(wb.m_dibPlain.m_nBitCount, 8);

    std::ostringstream out, err;
    const std::vector<std::string> args = {
        "key",    "3",    "6",       "151",  "mode",   "ieee", "open",
        strPhoto, "grey", "encrypt", "show", "cipher", "save", dir.File("cli-cipher.bmp")};
    ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    EXPECT_EQ(FileBytes(dir.File("cipher.bmp")), FileBytes(dir.File("cli-cipher.bmp")));
    EXPECT_GT(FileBytes(dir.File("cipher.bmp")).size(), 3000U);
}

// A pair made by another run opened with the window menu's "打开密图(&O)...":
// the second image breaks byte for byte as vorn-cli breaks it on the pair it
// encrypted itself; a file of another size is refused in a box, the images
// as they were.
TEST_F(VornWin32WindowTest, APairFromFilesBreaksAsVornCliBreaksItsOwnPair)
{
    CTempDir dir;
    const auto run = [](const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
    };
    const std::string strP1 = HELT_SOURCE_DIR "/samples/shapes.bmp";
    const std::string strP2 = HELT_SOURCE_DIR "/samples/waves.bmp";
    run({"key", "5",       "2",    "77",     "mode", "fixed8",           "open",
         strP1, "encrypt", "show", "cipher", "save", dir.File("c1.bmp"), "open",
         strP2, "encrypt", "show", "cipher", "save", dir.File("c2.bmp")});
    run({"key", "5", "2", "77", "mode", "fixed8", "open", strP1, "encrypt", "analyse", "open",
         strP2, "encrypt", "break", "show", "plain", "save", dir.File("p2r.bmp")});
    {
        const std::vector<unsigned char> bytes = MakeBmp(65, 48, 8, NoiseBytes(2));
        std::ofstream(dir.File("wide.bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    const HWND hDlg = m_dlg.GetSafeHwnd();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    std::array<wchar_t, 64> entry{};
    ::GetMenuStringW(::GetSystemMenu(hDlg, FALSE), IDM_OPENCIPHER, entry.data(),
                     static_cast<int>(entry.size()), MF_BYCOMMAND);
    EXPECT_STREQ(entry.data(), L"打开密图(&O)...");

    m_files.AddAnswer(strP1);
    Click(hDlg, IDC_OPEN_IMAGE);
    m_files.AddAnswer(dir.File("c1.bmp"));
    ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    EXPECT_EQ(wb.GetShow(), ShowImage::Cipher);
    EXPECT_TRUE(IsChecked(hDlg, IDC_SHOW_CIPHER));
    Click(hDlg, IDC_ANALYSE);
    m_files.AddAnswer(dir.File("c2.bmp"));
    Click(hDlg, IDC_OPEN_IMAGE);
    Click(hDlg, IDC_BREAK_IMAGE);
    m_files.AddAnswer(dir.File("p2b.bmp"));
    Click(hDlg, IDC_SAVE_IMAGE);
    EXPECT_EQ(FileBytes(dir.File("p2b.bmp")), FileBytes(dir.File("p2r.bmp")));
    EXPECT_NE(FileBytes(dir.File("p2b.bmp")), FileBytes(dir.File("c2.bmp")));
    ASSERT_EQ(m_files.m_requests.size(), 4U);
    EXPECT_EQ(m_files.m_requests[1].filters.size(), 3U);
    EXPECT_EQ(m_shown.Count(), 0U);

    // A file of another size: the box says why, and the pair held stays.
    const auto bytesOf = [](const CDib& dib)
    { return std::vector<BYTE>(dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize); };
    const std::vector<BYTE> plain = bytesOf(wb.m_dibPlain), cipher = bytesOf(wb.m_dibCipher);
    m_files.AddAnswer(dir.File("wide.bmp"));
    ::SendMessageW(hDlg, WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
    ASSERT_EQ(m_shown.Count(), 1U);
    EXPECT_EQ(m_shown.Boxes()[0].strText,
              "密图的大小（65×48）与原图（256×256）不同，不能与原图配对。");
    EXPECT_EQ(m_shown.Boxes()[0].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(bytesOf(wb.m_dibPlain), plain);
    EXPECT_EQ(bytesOf(wb.m_dibCipher), cipher);
}

// The demo's folder named in Chinese on the command line: the folder and the
// images in it are made under that name, not a garbled one.
TEST(VornWin32Cli, TheDemoWritesIntoAFolderNamedInChinese)
{
    CTempDir dir;
    const std::string strDemo = dir.File("演示");
    const std::vector<std::string> args = {"demo", strDemo};
    std::ostringstream out, err;
    ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(platform::PathOfUtf8(strDemo + "/second-decrypted.bmp")));
}
