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
    table.AddOption(
        {"--csv", "--csv FILE", "the command also writes its table as CSV to FILE", true});
    table.AddOption({"--reference", "--reference PATH",
                     "report compares the broken image with this one", true});
    table.AddOption({"--png", "--png FILE", "metrics draws its figure into FILE (PNG)", true});
    table.AddOption({"--svg", "--svg FILE", "metrics writes its figure as FILE (SVG)", true});
    table.AddOption(
        {"--append", "--append", "the CSV rows go after those the file holds already", false});
    table.AddOption({"--histogram", "--histogram",
                     "metrics prints the histograms (and puts them in CSV)", false});
    table.AddOption({"--seed", "--seed N", "seed the random source: the run's keys repeat", true});
}

bool LoadMeasuredImage(CCliRun& run, const std::string& strPath, CDib& dib)
{
    BOOL bLoaded = FALSE;
    const CliLoad outcome = LoadForCli(run, dib, strPath,
                                       [&]
                                       {
                                           bLoaded = dib.Load(strPath);
                                           return dib.LastOutcome();
                                       });
    // A failed load has said why, which fails the run.
    if (outcome != CliLoad::Loaded || run.host.Failed())
        return false;
    if (!bLoaded || dib.m_lpBuf == nullptr)
        return run.Refuse(strPath, "cannot be loaded");
    return true;
}
