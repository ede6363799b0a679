// SPDX-License-Identifier: MIT
// The commands and options of vorn-cli. Each group of commands lives in a
// file of its own and adds itself to the table through one function, which
// CliCommands.cpp calls.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CCipherWorkbench;
class CCliHost;
struct AnalysedPair;

// One run: the workbench, its host, the options given and where output goes.
struct CCliRun
{
    CCipherWorkbench& workbench;
    CCliHost& host;
    std::ostream& out;
    std::ostream& err;
    // Options given on the command line, by name ("--csv"); flags map to "".
    std::map<std::string, std::string, std::less<>> options;
    // The plain and cipher bytes of the run's last analysis, for report.
    std::shared_ptr<const AnalysedPair> pLastAnalysis = nullptr;

    bool HasOption(std::string_view strName) const { return options.contains(strName); }
    // Prints "vorn-cli: COMMAND: TEXT" on err; returns false for the handler to pass on.
    bool Refuse(std::string_view strCommand, std::string_view strText) const;
};

// Runs one command with its arguments; false when it refused or failed, after
// saying why on err. A message box shown meanwhile also fails the run.
using CliHandler = bool (*)(CCliRun& run, std::span<const std::string> args);

struct CliCommand
{
    std::string name;     // "open"
    std::string synopsis; // "open PATH"
    std::string summary;  // one line for the usage text
    int nMinArgs = 0;
    int nMaxArgs = 0; // arguments beyond nMinArgs are taken unless they name a command or option
    CliHandler pfnRun = nullptr;
};

struct CliOption
{
    std::string name;     // "--csv"
    std::string synopsis; // "--reference PATH"
    std::string summary;
    bool bTakesValue = false;
};

class CCliCommandTable
{
public:
    void Add(CliCommand command);
    void AddOption(CliOption option);
    const CliCommand* Find(std::string_view strName) const;
    const CliOption* FindOption(std::string_view strName) const;
    const std::vector<CliCommand>& Commands() const { return m_commands; }
    const std::vector<CliOption>& Options() const { return m_options; }

private:
    std::vector<CliCommand> m_commands;
    std::vector<CliOption> m_options;
};

// The table of every command and option of vorn-cli.
const CCliCommandTable& CliCommandTable();

// The groups of commands, one function per file.
void AddWorkbenchCommands(CCliCommandTable& table);
void AddDemoCommand(CCliCommandTable& table);
void AddMeasureCommands(CCliCommandTable& table);
void AddKeySearchCommand(CCliCommandTable& table);
