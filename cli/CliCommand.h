// SPDX-License-Identifier: MIT
// The commands and options of vorn-cli. Each group of commands lives in a
// file of its own and adds itself to the table through one function, which
// CliCommands.cpp calls.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cipher/CipherKey.h"

class CCipherWorkbench;
class CCliHost;
struct AnalysisRecord;

// One run: the workbench, its host, the options given and where output goes.
struct CCliRun
{
    CCipherWorkbench& workbench;
    CCliHost& host;
    std::ostream& out;
    std::ostream& err;
    // Options given on the command line, by name ("--csv"); flags map to "".
    std::map<std::string, std::string, std::less<>> options;
    // What the run's last analysis found, for report; kept only when a
    // report follows the analysis on the command line.
    std::shared_ptr<const AnalysisRecord> pLastAnalysis = nullptr;
    // Whether a report command comes later on the command line.
    bool bReportFollows = false;
    // Whether the current key was given (key, or any command that set it)
    // rather than drawn at random.
    bool bKeyGiven = false;
    // Whether a command that takes seconds shows its progress on err (a terminal).
    bool bShowProgress = false;
    // The files whose note on a partly processed colour image was given.
    std::set<std::string, std::less<>> partialNoted = {};

    bool HasOption(std::string_view strName) const { return options.contains(strName); }
    // The value of an option, or empty.
    std::string Option(std::string_view strName) const;
    // Prints "vorn-cli: SUBJECT: TEXT" on err, the subject being the command
    // or, for a file, its path; returns false for the handler to pass on.
    bool Refuse(std::string_view strSubject, std::string_view strText) const;
};

// "fixed8" or "ieee": the arithmetic as mode takes it and the CSV rows name it.
const char* ArithmeticWord(ChaosArithmetic nArithmetic);
// "3 6 151 ieee": the key as the CSV rows name it.
std::string KeyField(const FullKey& key);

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
    // The options that the command reads, for its own help ("--csv").
    std::vector<std::string> options = {};
    // More lines for its own help, each under 78 columns; may be empty.
    std::string details = {};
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
    // The command or option name nearest to a mistyped one, or empty when
    // none is near enough to suggest.
    std::string NearestCommand(std::string_view strName) const;
    std::string NearestOption(std::string_view strName) const;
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
void AddHandoutCommand(CCliCommandTable& table);
void AddGradeCommand(CCliCommandTable& table);
