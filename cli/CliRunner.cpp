// SPDX-License-Identifier: MIT
#include "cli/CliRunner.h"

#include <iomanip>
#include <optional>
#include <vector>

#include "cipher/CipherWorkbench.h"
#include "cli/CliCommand.h"
#include "cli/CliHost.h"

namespace
{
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
};

bool IsOptionWord(const std::string& strWord)
{
    return strWord.starts_with("--");
}

// Splits the words into commands with their arguments and options; prints
// the reason to err and returns nothing when the line makes no sense.
std::optional<ParsedLine> ParseLine(std::span<const std::string> args, std::ostream& err)
{
    const CCliCommandTable& table = CliCommandTable();
    ParsedLine line;
    for (std::size_t i = 0; i < args.size();)
    {
        const std::string& strWord = args[i++];
        if (strWord == "--help" || strWord == "-h")
        {
            line.bHelp = true;
            continue;
        }
        if (IsOptionWord(strWord))
        {
            const CliOption* pOption = table.FindOption(strWord);
            if (pOption == nullptr)
            {
                err << "vorn-cli: unknown option " << strWord << '\n';
                return std::nullopt;
            }
            std::string strValue;
            if (pOption->bTakesValue)
            {
                if (i == args.size())
                {
                    err << "vorn-cli: " << strWord << " needs a value\n";
                    return std::nullopt;
                }
                strValue = args[i++];
            }
            line.options[strWord] = strValue;
            continue;
        }
        const CliCommand* pCommand = table.Find(strWord);
        if (pCommand == nullptr)
        {
            err << "vorn-cli: unknown command " << strWord << '\n';
            return std::nullopt;
        }
        Invocation call{pCommand, {}};
        for (int n = 0; n < pCommand->nMaxArgs && i < args.size(); ++n)
        {
            const bool bOptional = n >= pCommand->nMinArgs;
            if (bOptional && (table.Find(args[i]) != nullptr || IsOptionWord(args[i])))
                break;
            call.args.push_back(args[i++]);
        }
        if (static_cast<int>(call.args.size()) < pCommand->nMinArgs)
        {
            err << "vorn-cli: usage: " << pCommand->synopsis << '\n';
            return std::nullopt;
        }
        line.invocations.push_back(std::move(call));
    }
    return line;
}
} // namespace

void PrintShortUsage(std::ostream& os)
{
    os << "usage: vorn-cli COMMAND [ARGS] [COMMAND [ARGS]]...\n"
          "'vorn-cli --help' lists the commands.\n";
}

void PrintCliUsage(std::ostream& os)
{
    const CCliCommandTable& table = CliCommandTable();
    os << "usage: vorn-cli COMMAND [ARGS] [COMMAND [ARGS]]...\n"
          "       vorn-cli --help\n"
          "Starts a workbench with a random key, then runs the commands left to right.\n"
          "\ncommands:\n";
    for (const CliCommand& command : table.Commands())
        os << "  " << std::left << std::setw(30) << command.synopsis << command.summary << '\n';
    if (!table.Options().empty())
    {
        os << "\noptions:\n";
        for (const CliOption& option : table.Options())
            os << "  " << std::left << std::setw(30) << option.synopsis << option.summary << '\n';
    }
    os << "\nExit status: 0 when every command succeeded, 1 when one failed (the run\n"
          "stops there), 2 when the command line could not be understood.\n";
}

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    const std::optional<ParsedLine> line = ParseLine(args, err);
    if (!line)
    {
        PrintShortUsage(err);
        return kCliUsage;
    }
    if (line->bHelp)
    {
        PrintCliUsage(out);
        return kCliSuccess;
    }
    if (line->invocations.empty())
    {
        PrintShortUsage(err);
        return kCliUsage;
    }

    CCliHost host(err);
    CCipherWorkbench workbench(host);
    if (!workbench.Initialize())
        return kCliFailure;
    CCliRun run{workbench, host, out, err, line->options};
    for (const Invocation& call : line->invocations)
    {
        if (!call.pCommand->pfnRun(run, call.args) || host.Failed())
            return kCliFailure;
    }
    workbench.Close();
    return kCliSuccess;
}
