// SPDX-License-Identifier: MIT
// What a command-line program gets from the system, the same on every
// platform: its arguments in UTF-8, and standard output and error that take
// UTF-8 bytes unchanged.
#pragma once

#include <string>
#include <vector>

namespace platform
{
// The words after the program's name, in UTF-8 (on Windows they are taken
// from the wide command line, so that any name can be given).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Standard output and error pass bytes unchanged ("\n" stays "\n"), and a
// console shows them as UTF-8 (as it was again once the program ends).
void UseUtf8Console();
// Whether standard error goes to a terminal, where a long command may show its
// progress (not into a file or pipe, where it would only be noise).
bool StandardErrorIsTerminal();
} // namespace platform
