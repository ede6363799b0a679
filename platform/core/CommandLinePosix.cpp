// SPDX-License-Identifier: MIT
#include "platform/core/CommandLine.h"

#include <unistd.h>

namespace platform
{
std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    if (argc < 1)
        return {};
    return {argv + 1, argv + argc};
}

void UseUtf8Console()
{
    // Bytes pass unchanged here already, and terminals take UTF-8.
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) != 0;
}
} // namespace platform
