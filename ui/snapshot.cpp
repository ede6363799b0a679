// SPDX-License-Identifier: MIT
// vorn-snapshot DEMO_DIR OUT.png [REPORT.png]: a picture of the main window
// as it stands after an analysis of the demo's first pair (its first plain
// and cipher images in DEMO_DIR), drawn on Qt's offscreen platform, so that
// it works with no display; and, when asked, one of the analysis report once
// the demo's second cipher image is broken too, with its key search done:
// the four images of the attack side by side.
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "cipher/DemoFiles.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Utf8Path.h"
#include "platform/qt/DrawDibQt.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/QtWindow.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Services.h"
#include "ui/CipherDlg.h"
#include "ui/ReportDlg.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"

namespace
{
void Click(CDialog& dlg, int nID)
{
    if (auto* pButton = qobject_cast<QPushButton*>(FindControl(WidgetOf(dlg), nID)))
        pButton->click();
    QApplication::processEvents();
}

// The second cipher image broken with the mask, then the report over the
// window in that state, with the key searched.
int SnapshotReport(CCipherDlg& dlg, const std::string& strDir, const char* lpszOut)
{
    if (dlg.m_workbench.OpenCipherImage(platform::JoinPath(strDir, kDemoSecondCipherFile))
            .nVerdict != CipherFileVerdict::Opened)
    {
        std::fprintf(stderr, "vorn-snapshot: cannot read the demo's second cipher image in %s\n",
                     strDir.c_str());
        return 1;
    }
    Click(dlg, IDC_BREAK_IMAGE);
    CReportDlg report(dlg.m_workbench, dlg.m_report, &dlg);
    report.Create();
    // At its template's size, which the offscreen screen is too small to
    // start it at.
    const CRect size =
        MapDialogUnits(report.BaseUnits(), 0, 0, report.m_template.cx, report.m_template.cy);
    WidgetOf(report)->resize(size.Width(), size.Height());
    Click(report, IDC_REPORT_SEARCH);
    const QImage picture = WidgetOf(report)->grab().toImage();
    report.DestroyWindow();
    if (!picture.save(QString::fromLocal8Bit(lpszOut), "PNG"))
    {
        std::fprintf(stderr, "vorn-snapshot: cannot write %s\n", lpszOut);
        return 1;
    }
    std::printf("Wrote a picture of the analysis report to %s\n", lpszOut);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: vorn-snapshot DEMO_DIR OUT.png [REPORT.png]\n");
        return 2;
    }
    RegisterProgramResources();
    const std::string strDir = argv[1];
    const QString strOut = QString::fromLocal8Bit(argv[2]);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AfxSetAppTitle("VORN");
    CQtMessageBoxService boxes;
    CQtDrawDibService drawing;
    CNextFileNameService files;
    const CServiceScope services(boxes, drawing, files);

    CCipherDlg dlg;
    dlg.Create();
    // The demo's plain image, opened as a user would...
    files.AddAnswer(platform::JoinPath(strDir, kDemoFirstPlainFile));
    Click(dlg, IDC_OPEN_IMAGE);
    // ...its cipher image beside it, as the demo made it with its own key...
    if (dlg.m_workbench.OpenCipherImage(platform::JoinPath(strDir, kDemoFirstCipherFile))
            .nVerdict != CipherFileVerdict::Opened)
    {
        std::fprintf(stderr, "vorn-snapshot: cannot read the demo's images in %s\n",
                     strDir.c_str());
        return 1;
    }
    // ...and the analysis of the pair, which shows the mask.
    Click(dlg, IDC_ANALYSE);

    const QImage picture = WidgetOf(dlg)->grab().toImage();
    if (!picture.save(strOut, "PNG"))
    {
        std::fprintf(stderr, "vorn-snapshot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("Wrote a picture of the main window to %s\n", argv[2]);
    return argc == 4 ? SnapshotReport(dlg, strDir, argv[3]) : 0;
}
