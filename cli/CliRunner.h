// SPDX-License-Identifier: MIT
// vorn-cli [OPTIONS] COMMAND [ARGS] [COMMAND [ARGS]]...: Initialize, then the
// commands left to right on one workbench. A command that runs out of memory
// fails with "vorn-cli: COMMAND: out of memory"; no std::bad_alloc leaves RunCli.
#pragma once

#include <ostream>
#include <span>
#include <string>

constexpr int kCliSuccess = 0;
constexpr int kCliFailure = 1; // a command reported a failure
constexpr int kCliUsage = 2;   // the command line could not be understood

// args are the words after the program name. bShowProgress: err is a
// terminal, where a command that takes seconds shows how far it is.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool bShowProgress = false);
// The whole usage text with every command and option.
void PrintCliUsage(std::ostream& os);
// Two lines for a command line that could not be understood.
void PrintShortUsage(std::ostream& os);
struct CliCommand;
// One command's usage, summary, details and options.
void PrintCommandHelp(std::ostream& os, const CliCommand& command);
// "vorn-cli 1.0.0.1".
void PrintVersion(std::ostream& os);
