// SPDX-License-Identifier: MIT
// A run of vorn-cli inside the test process, with what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

struct CliResult
{
    int nStatus;
    std::string strOut;
    std::string strErr;
};

inline CliResult RunVornCli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int nStatus = RunCli(args, out, err);
    return {nStatus, out.str(), err.str()};
}
