// SPDX-License-Identifier: MIT
#include "cli/MeasureCommands.h"

#include "cipher/CipherKey.h"
#include "cli/CliHost.h"
#include "cli/FileStatus.h"
#include "image/Dib.h"

void AddMeasureCommands(CCliCommandTable& table)
{
    AddReportCommand(table);
    AddMetricsCommand(table);
    AddLeakCommand(table);
    AddPeriodCommand(table);
    table.AddOption({"--csv", "--csv FILE",
                     "report and metrics also write their figures to FILE as CSV", true});
    table.AddOption({"--reference", "--reference PATH",
                     "report compares the broken plain image with this true plain image", true});
    table.AddOption(
        {"--png", "--png FILE", "metrics draws the histograms and scatter plots into FILE", true});
}

bool LoadMeasuredImage(CCliRun& run, std::string_view strCommand, const std::string& strPath,
                       CDib& dib)
{
    BOOL bLoaded = FALSE;
    if (FileCouldNotBeOpened(dib, [&] { bLoaded = dib.Load(strPath); }))
        return run.Refuse(strCommand, "cannot open " + strPath + ": " + OpenFailureReason());
    // Otherwise a failed load has shown its own message, which fails the run.
    return bLoaded && !run.host.Failed() && dib.m_lpBuf != nullptr;
}

const char* ArithmeticName(int nArithmetic)
{
    return nArithmetic == Fixed8 ? "8-bit fixed point" : "IEEE double";
}
