// SPDX-License-Identifier: MIT
#include "cli/CliRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <new>
#include <optional>
#include <sstream>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"

#ifndef HELT_VERSION
#define HELT_VERSION "unknown"
#endif

namespace
{
constexpr int kSynopsisWidth = 26; // the column where the summaries start
constexpr int kLineWidth = 80;

struct Invocation
{
    const CliCommand* pCommand;
    std::vector<std::string> args;
};

struct ParsedLine
{
    std::vector<Invocation> invocations;
    std::map<std::string, std::string, std::less<>> options;
    bool bHelp = false;
    bool bVersion = false;
    const CliCommand* pHelpFor = nullptr; // help for one command
};

// Breaks a text into lines of at most nWidth columns after nIndent blanks;
// the first line continues what is already printed at nFirstColumn.
void PrintWrapped(std::ostream& os, const std::string& strText, int nFirstColumn, int nIndent)
{
    std::istringstream words(strText);
    int nColumn = nFirstColumn;
    bool bLineStart = true;
    for (std::string strWord; words >> strWord;)
    {
        const int nLength = static_cast<int>(strWord.size());
        if (!bLineStart && nColumn + 1 + nLength > kLineWidth - 1)
        {
            os << '\n' << std::string(static_cast<std::size_t>(nIndent), ' ');
            nColumn = nIndent;
            bLineStart = true;
        }
        if (!bLineStart)
        {
            os << ' ';
            ++nColumn;
        }
        os << strWord;
        nColumn += nLength;
        bLineStart = false;
    }
    os << '\n';
}

// "  SYNOPSIS   summary" on one line (the shell completion reads these
// lines); the summaries are short enough for 80 columns.
void PrintEntry(std::ostream& os, const std::string& strSynopsis, const std::string& strSummary)
{
    const std::size_t nColumn = 2 + strSynopsis.size();
    os << "  " << strSynopsis
       << std::string(nColumn + 2 > kSynopsisWidth ? 2 : kSynopsisWidth - nColumn, ' ')
       << strSummary << '\n';
}

// Splits the words into commands with their arguments and options; prints
// the reason to err and returns nothing when the line makes no sense.
std::optional<ParsedLine> ParseLine(std::span<const std::string> args, std::ostream& err)
{
    const CCliCommandTable& table = CliCommandTable();
    ParsedLine line;
    bool bOptionsEnded = false; // after "--" every word is a command or an argument
    auto isOption = [&](const std::string& strWord)
    { return !bOptionsEnded && strWord.starts_with("--"); };
    // Reads the option strWord, and its value from args[i] on when it takes
    // one; false after saying why when it cannot be read.
    auto readOption = [&](const std::string& strWord, std::size_t& i)
    {
        const auto nEquals = strWord.find('=');
        const std::string strName = strWord.substr(0, nEquals);
        const CliOption* pOption = table.FindOption(strName);
        if (pOption == nullptr)
        {
            err << "vorn-cli: unknown option " << strName;
            if (const std::string strNear = table.NearestOption(strName); !strNear.empty())
                err << "; did you mean " << strNear << '?';
            err << '\n';
            return false;
        }
        std::string strValue;
        if (nEquals != std::string::npos)
        {
            if (!pOption->bTakesValue)
            {
                err << "vorn-cli: " << strName << " takes no value\n";
                return false;
            }
            strValue = strWord.substr(nEquals + 1);
        }
        else if (pOption->bTakesValue)
        {
            if (i == args.size())
            {
                err << "vorn-cli: " << strName << " needs a value\n";
                return false;
            }
            strValue = args[i++];
        }
        line.options[strName] = strValue;
        return true;
    };
    for (std::size_t i = 0; i < args.size();)
    {
        const std::string& strWord = args[i++];
        if (!bOptionsEnded && strWord == "--")
        {
            bOptionsEnded = true;
            continue;
        }
        if (!bOptionsEnded && (strWord == "--help" || strWord == "-h"))
        {
            // After a command: that command's help.
            if (!line.bHelp && !line.invocations.empty() && line.pHelpFor == nullptr)
                line.pHelpFor = line.invocations.back().pCommand;
            line.bHelp = true;
            continue;
        }
        if (!bOptionsEnded && strWord == "--version")
        {
            line.bVersion = true;
            continue;
        }
        if (isOption(strWord))
        {
            if (!readOption(strWord, i))
                return std::nullopt;
            continue;
        }
        if (strWord == "help" && line.invocations.empty())
        {
            line.bHelp = true;
            if (i < args.size())
            {
                line.pHelpFor = table.Find(args[i]);
                if (line.pHelpFor == nullptr)
                {
                    err << "vorn-cli: help: unknown command " << args[i] << '\n';
                    return std::nullopt;
                }
            }
            return line;
        }
        const CliCommand* pCommand = table.Find(strWord);
        if (pCommand == nullptr)
        {
            err << "vorn-cli: unknown command " << strWord;
            if (const std::string strNear = table.NearestCommand(strWord); !strNear.empty())
                err << "; did you mean " << strNear << '?';
            err << '\n';
            return std::nullopt;
        }
        Invocation call{pCommand, {}};
        for (int n = 0; n < pCommand->nMaxArgs && i < args.size(); ++n)
        {
            const bool bOptional = n >= pCommand->nMinArgs;
            if (!bOptionsEnded && args[i] == "--")
            {
                bOptionsEnded = true;
                ++i;
                --n;
                continue;
            }
            const bool bHelpWord = !bOptionsEnded && (args[i] == "--help" || args[i] == "-h");
            // A command's own name after it is its argument ("demo demo": the
            // folder demo), since nobody means to run it twice in a row.
            const CliCommand* pNamed = table.Find(args[i]);
            // A known option before a command's arguments ("handout --students
            // 30 OUTDIR"); any other word is the argument, as it stands.
            if (!bOptional && isOption(args[i]) &&
                table.FindOption(args[i].substr(0, args[i].find('='))) != nullptr)
            {
                const std::string strWord = args[i++];
                if (!readOption(strWord, i))
                    return std::nullopt;
                --n;
                continue;
            }
            if (bHelpWord ||
                (bOptional && ((pNamed != nullptr && pNamed != pCommand) || isOption(args[i]))))
                break;
            call.args.push_back(args[i++]);
        }
        if (static_cast<int>(call.args.size()) < pCommand->nMinArgs && !line.bHelp &&
            !(i < args.size() && (args[i] == "--help" || args[i] == "-h")))
        {
            err << "vorn-cli: usage: " << pCommand->synopsis << '\n';
            return std::nullopt;
        }
        line.invocations.push_back(std::move(call));
    }
    return line;
}

// One file written by two commands of the run would keep only the second's figures.
bool CsvWrittenOnce(const ParsedLine& line, std::ostream& err)
{
    if (!line.options.contains("--csv"))
        return true;
    std::vector<std::string> writers;
    for (const Invocation& call : line.invocations)
        if (std::find(call.pCommand->options.begin(), call.pCommand->options.end(), "--csv") !=
            call.pCommand->options.end())
            writers.push_back(call.pCommand->name);
    if (writers.size() <= 1)
        return true;
    err << "vorn-cli: --csv " << line.options.at("--csv") << ": " << writers[0] << " and "
        << writers[1] << " would both write it; run them one at a time (--append adds to a file)\n";
    return false;
}

// Whether a command of this name follows position nIndex.
bool Follows(const ParsedLine& line, std::size_t nIndex, std::string_view strName)
{
    return std::any_of(line.invocations.begin() + static_cast<std::ptrdiff_t>(nIndex) + 1,
                       line.invocations.end(),
                       [&](const Invocation& call) { return call.pCommand->name == strName; });
}

// With --times: once a command has run, "vorn-cli: time: NAME: 12.345 ms" on
// err, its wall time by the steady clock (performance.now() under node), so
// that a figure leaves out the process's start.
class CCommandTimer
{
public:
    CCommandTimer(std::ostream* pErr, std::string_view strName)
        : m_pErr(pErr), m_strName(strName), m_start(std::chrono::steady_clock::now())
    {
    }
    CCommandTimer(const CCommandTimer&) = delete;
    CCommandTimer& operator=(const CCommandTimer&) = delete;
    ~CCommandTimer()
    {
        if (m_pErr == nullptr)
            return;
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - m_start;
        char szTime[32];
        std::snprintf(szTime, sizeof szTime, "%.3f", elapsed.count());
        *m_pErr << "vorn-cli: time: " << m_strName << ": " << szTime << " ms\n";
    }

private:
    std::ostream* m_pErr;
    std::string_view m_strName;
    std::chrono::steady_clock::time_point m_start;
};

int RunInvocations(const ParsedLine& line, std::ostream& out, std::ostream& err, bool bShowProgress)
{
    std::optional<unsigned> seed;
    if (const auto it = line.options.find("--seed"); it != line.options.end())
    {
        const std::optional<std::uint32_t> nSeed = ReadWholeUnsignedText(it->second);
        if (!nSeed)
        {
            err << "vorn-cli: --seed " << it->second << ": not a whole number from 0 to "
                << UINT32_MAX << '\n';
            PrintShortUsage(err);
            return kCliUsage;
        }
        seed = *nSeed;
    }

    CCliHost host(err);
    CCipherWorkbench workbench(host);
    if (!workbench.Initialize())
        return kCliFailure;
    // The first key, and every key drawn after it, follow from the seed; without
    // one, from the system, so that two runs in one second differ.
    if (seed)
        platform::SeedRandom(platform::MixSeed(*seed));
    else
        platform::SeedRandomFromSystem();
    workbench.RandomKey();
    CCliRun run{workbench, host, out, err, line.options};
    run.bShowProgress = bShowProgress;
    const bool bTimes = run.HasOption("--times");
    for (std::size_t i = 0; i < line.invocations.size(); ++i)
    {
        const Invocation& call = line.invocations[i];
        run.bReportFollows = Follows(line, i, "report");
        const CCipherKey before = workbench.GetKey();
        bool bDone = false;
        const CCommandTimer timer(bTimes ? &err : nullptr, call.pCommand->name);
        try
        {
            bDone = call.pCommand->pfnRun(run, call.args);
        }
        catch (const std::bad_alloc&)
        {
            run.pLastAnalysis = nullptr;
            return run.Refuse(call.pCommand->name, "out of memory"), kCliFailure;
        }
        if (!bDone || host.Failed())
            return kCliFailure;
        const CCipherKey after = workbench.GetKey();
        if (call.pCommand->name == "random")
            run.bKeyGiven = false;
        else if (after.Alpha != before.Alpha || after.Beta != before.Beta || after.x0 != before.x0)
            run.bKeyGiven = true;
    }
    workbench.Close();
    return kCliSuccess;
}
} // namespace

void PrintShortUsage(std::ostream& os)
{
    os << "usage: vorn-cli COMMAND [ARGS] [COMMAND [ARGS]]... [OPTIONS]\n"
          "'vorn-cli --help' lists the commands; 'vorn-cli help COMMAND' explains one.\n";
}

void PrintCliUsage(std::ostream& os)
{
    const CCliCommandTable& table = CliCommandTable();
    os << "usage: vorn-cli COMMAND [ARGS] [COMMAND [ARGS]]... [OPTIONS]\n"
          "       vorn-cli help [COMMAND] | COMMAND --help | --version\n"
          "Starts a workbench with a random key, then runs the commands left to right.\n"
          "\ncommands:\n";
    for (const CliCommand& command : table.Commands())
        PrintEntry(os, command.synopsis, command.summary);
    os << "\noptions:\n";
    for (const CliOption& option : table.Options())
        PrintEntry(os, option.synopsis, option.summary);
    os << "Options go anywhere on the line, as --opt VALUE or --opt=VALUE; -- ends them.\n"
          "--help after a command gives that command's help; --version the version.\n"
          "\nExit status: 0 when every command succeeded, 1 when one failed (the run\n"
          "stops there), 2 when the command line could not be understood.\n";
}

void PrintCommandHelp(std::ostream& os, const CliCommand& command)
{
    const CCliCommandTable& table = CliCommandTable();
    os << "usage: vorn-cli " << command.synopsis << '\n';
    PrintWrapped(os, command.summary, 0, 0);
    if (!command.details.empty())
        os << '\n' << command.details << (command.details.ends_with('\n') ? "" : "\n");
    if (!command.options.empty())
    {
        os << "\noptions:\n";
        for (const std::string& strName : command.options)
            if (const CliOption* pOption = table.FindOption(strName))
                PrintEntry(os, pOption->synopsis, pOption->summary);
    }
}

void PrintVersion(std::ostream& os)
{
    os << "vorn-cli " << HELT_VERSION << '\n';
}

namespace
{
int RunLine(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            bool bShowProgress)
{
    const std::optional<ParsedLine> line = ParseLine(args, err);
    if (!line)
    {
        PrintShortUsage(err);
        return kCliUsage;
    }
    if (line->bHelp)
    {
        if (line->pHelpFor != nullptr)
            PrintCommandHelp(out, *line->pHelpFor);
        else
            PrintCliUsage(out);
        return kCliSuccess;
    }
    if (line->bVersion)
    {
        PrintVersion(out);
        return kCliSuccess;
    }
    if (line->invocations.empty())
    {
        PrintShortUsage(err);
        return kCliUsage;
    }
    if (!CsvWrittenOnce(*line, err))
    {
        PrintShortUsage(err);
        return kCliUsage;
    }
    return RunInvocations(*line, out, err, bShowProgress);
}
} // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool bShowProgress)
{
    try
    {
        return RunLine(args, out, err, bShowProgress);
    }
    catch (const std::bad_alloc&)
    {
        // Where no command is to blame: reading the line, or the workbench's start.
        err << "vorn-cli: out of memory\n" << std::flush;
        return kCliFailure;
    }
}
