// SPDX-License-Identifier: MIT
// vorn-cli: the workbench without a window, for scripts, teaching material
// and machines without a display.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "platform/core/MessageBox.h"

int main(int argc, char** argv)
{
    AfxSetAppTitle("VORN");
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
