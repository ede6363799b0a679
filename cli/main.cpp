// SPDX-License-Identifier: MIT
// vorn-cli: the workbench without a window, for scripts, teaching material
// and machines without a display.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TempFiles.h"

int main(int argc, char** argv)
{
    AfxSetAppTitle("VORN");
    // A save cut short by a signal or a file-size limit leaves no temporary
    // file; the limit becomes a write error with its message.
    platform::RemoveTempFilesOnSignals();
    platform::IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
