// SPDX-License-Identifier: MIT
// The analysis report's texts follow the pair the main window analysed: a
// verdict where the key explains nothing, and after a break the broken
// image named as such. The report stands over a main window built from its
// template, on whichever back end the test program is linked with.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "MainWindowDrive.h"
#include "measure/FigureText.h"
#include "measure/MaskReport.h"
#include "ui/ReportDlg.h"

namespace
{
void WriteFileText(const std::string& strPath, const std::string& strText)
{
    WriteFileBytes(strPath, {strText.begin(), strText.end()});
}

class ReportTextTest : public MainWindowDrive
{
protected:
    // The report over the main window as it stands, for the step to read.
    void OnReport(const std::function<void(CReportDlg&)>& step)
    {
        CReportDlg report(m_dlg.m_workbench, m_dlg.m_report, &m_dlg);
        ASSERT_TRUE(report.Create());
        step(report);
        report.DestroyWindow();
    }
};
} // namespace

// The attack opens with a verdict where the pair is none the key explains:
// a pair analysed without encrypting (the key's rotations by 0 are not to
// blame), and a plain image beside the cipher image of another picture (the
// chance matches are not the key's rotations). Neither figure's meaning says
// otherwise, in the dialog or the report file. An encrypted pair has no
// verdict. The earlier analysis's entries that stay are counted.
TEST_F(ReportTextTest, TheAttackOpensWithAVerdictWhenThePairIsNoneOrNothingWasEncrypted)
{
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    const std::string strImage =
        WriteImage("image.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 6); });
    const std::string strOther =
        WriteImage("other.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 7); });
    struct Case
    {
        const char* lpszWay;
        std::function<void()> prepare;
        std::string strAttack;
    };
    const std::string strCompared = "最近一次“密码分析”比较了 256 个位置";
    const Case cases[] = {
        {"encrypted", [&] { drive::Click(m_dlg, IDC_ENCRYPT_IMAGE); }, strCompared + "："},
        {"nothing encrypted, after an encrypted pair's analysis", [] {},
         "结论：密图与原图处处相同，什么也没有加密。\n" + strCompared + "："},
        {"another picture's cipher image",
         [&]
         {
             m_files.AddAnswer(strOther);
             m_dlg.SendMessage(WM_SYSCOMMAND, IDM_OPENCIPHER, 0);
         },
         "结论：大多数位置不是旋转，这两幅图象不是加密前后的一对。\n" + strCompared + "，"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszWay);
        m_files.AddAnswer(strImage);
        drive::Click(m_dlg, IDC_OPEN_IMAGE);
        c.prepare();
        drive::Click(m_dlg, IDC_ANALYSE);
        const AnalysisRecord& record = *m_dlg.m_report.pAnalysis;
        const bool bVerdict = ClassifyPair(record) != PairClass::Encrypted;
        // Analysed after an encrypted pair, the plain bytes that no amount
        // 1..7 gives back keep that analysis's entries.
        if (bVerdict)
        {
            EXPECT_GT(record.nKeptFromEarlier, 0u);
        }
        OnReport(
            [&](CReportDlg& report)
            {
                EXPECT_EQ(TextOf(report, IDC_REPORT_ATTACK).rfind(c.strAttack, 0), 0u)
                    << TextOf(report, IDC_REPORT_ATTACK);
                EXPECT_EQ(TextOf(report, 1118), std::to_string(record.nKeptFromEarlier) + "（" +
                                                    FormatShare(record.nKeptFromEarlier, 256) +
                                                    "）");
                for (const int nFigure : {kFigDetermined, kFigRotatedBy0})
                {
                    const ReportFigureInfo& info = kReportFigureInfo[nFigure];
                    EXPECT_EQ(TextOf(report, info.nFirstId + kAttackMeaningOffset) ==
                                  info.lpszMeaning,
                              !bVerdict)
                        << info.lpszName;
                }
            });
        const std::string strFile =
            ReportFileText(MeasureReport(wb, m_dlg.m_report), "", {}, false);
        EXPECT_NE(strFile.find(c.strAttack), std::string::npos) << strFile;
        for (const char* lpszClaim : {"掩模项就是密钥的旋转量", "Alpha + Beta = 8"})
            EXPECT_EQ(strFile.find(lpszClaim) == std::string::npos, bVerdict) << lpszClaim;
    }
}

// After a break the plain image is the broken one: the cipher figures' columns
// and its histogram's caption say so, and a failed "打开图象..." leaves it,
// and its name, as they were.
TEST_F(ReportTextTest, TheColumnsNameTheBrokenImageUntilAnImageOpens)
{
    Open();
    const std::string strImage =
        WriteImage("image.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 6); });
    const std::string strText = m_dir.File("text.bmp");
    WriteFileText(strText, "not an image");
    m_files.AddAnswer(strImage);
    drive::Click(m_dlg, IDC_OPEN_IMAGE);
    drive::Click(m_dlg, IDC_ENCRYPT_IMAGE);
    drive::Click(m_dlg, IDC_ANALYSE);
    drive::Click(m_dlg, IDC_BREAK_IMAGE);
    struct Step
    {
        const char* lpszWay;
        std::string strOpen; // the file "打开图象..." opens, if any
        const char* lpszPlain;
    };
    const Step steps[] = {
        {"broken", "", "破解图象"},
        {"a failed open", strText, "破解图象"},
        {"an image opened", strImage, "原图"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.lpszWay);
        if (!step.strOpen.empty())
        {
            m_files.AddAnswer(step.strOpen);
            drive::Click(m_dlg, IDC_OPEN_IMAGE);
        }
        OnReport(
            [&](CReportDlg& report)
            {
                EXPECT_EQ(TextOf(report, IDC_REPORT_MEASURED),
                          std::string(step.lpszPlain) + "与密图，16 × 16，8 位：");
                EXPECT_EQ(TextOf(report, IDC_REPORT_COLUMN_PLAIN), step.lpszPlain);
                EXPECT_EQ(TextOf(report, IDC_REPORT_COLUMN_CIPHER), "密图");
                EXPECT_EQ(TextOf(report, IDC_REPORT_HIST_PLAIN_CAPTION),
                          std::string(step.lpszPlain) + "的直方图");
            });
        const std::string strFile =
            ReportFileText(MeasureReport(m_dlg.m_workbench, m_dlg.m_report), "", {}, true);
        EXPECT_NE(strFile.find(std::string("| 数字 | ") + step.lpszPlain + " | 密图 |"),
                  std::string::npos)
            << strFile;
        EXPECT_NE(strFile.find(std::string("- ") + step.lpszPlain + "的直方图：无"),
                  std::string::npos)
            << strFile;
    }
    EXPECT_EQ(m_boxes.Boxes().size(), 1u); // the failed open's
}

// Cipher bytes that no rotation of their plain byte gives (one bit flipped:
// another count of 1-bits) are named, so that a pair that is none shows why.
TEST_F(ReportTextTest, TheAttackSaysHowManyBytesWereNoRotation)
{
    Open();
    CCipherWorkbench& wb = m_dlg.m_workbench;
    m_files.AddAnswer(WriteImage("image.bmp", 16, 16, [](int x, int y) { return Noise(x, y, 6); }));
    drive::Click(m_dlg, IDC_OPEN_IMAGE);
    drive::Click(m_dlg, IDC_ENCRYPT_IMAGE);
    for (int i = 0; i < 3; ++i)
        wb.m_dibCipher.m_lpBits[i] = static_cast<BYTE>(wb.m_dibPlain.m_lpBits[i] ^ 1);
    drive::Click(m_dlg, IDC_ANALYSE);
    OnReport(
        [](CReportDlg& report)
        {
            EXPECT_EQ(TextOf(report, IDC_REPORT_ATTACK),
                      "最近一次“密码分析”比较了 256 个位置，3 个不是旋转：");
        });
}
