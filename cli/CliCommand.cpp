// SPDX-License-Identifier: MIT
#include "cli/CliCommand.h"

#include <algorithm>
#include <vector>

namespace
{
// The edit distance (insertions, deletions, substitutions and swaps of
// neighbours) between two words.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t nCost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + nCost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The nearest of the names, if it is within a third of the word's length
// (at least 1, at most 3 edits) or the word begins it.
template <typename Names> std::string Nearest(std::string_view strWord, const Names& names)
{
    std::string strBest;
    std::size_t nBest = std::clamp<std::size_t>(strWord.size() / 3, 1, 3) + 1;
    for (const std::string& strName : names)
    {
        const std::size_t nDistance = strWord.size() >= 3 && strName.starts_with(strWord)
                                          ? 1
                                          : EditDistance(strWord, strName);
        if (nDistance < nBest)
        {
            nBest = nDistance;
            strBest = strName;
        }
    }
    return strBest;
}
} // namespace

std::string CCliRun::Option(std::string_view strName) const
{
    const auto it = options.find(strName);
    return it != options.end() ? it->second : std::string();
}

bool CCliRun::Refuse(std::string_view strSubject, std::string_view strText) const
{
    err << "vorn-cli: " << strSubject << ": " << strText << '\n' << std::flush;
    return false;
}

const char* ArithmeticWord(ChaosArithmetic nArithmetic)
{
    return nArithmetic == Fixed8 ? "fixed8" : "ieee";
}

std::string KeyField(const FullKey& key)
{
    return std::to_string(key.key.Alpha) + " " + std::to_string(key.key.Beta) + " " +
           std::to_string(key.key.x0) + " " + ArithmeticWord(key.nArithmetic);
}

void CCliCommandTable::Add(CliCommand command)
{
    m_commands.push_back(std::move(command));
}

void CCliCommandTable::AddOption(CliOption option)
{
    m_options.push_back(std::move(option));
}

const CliCommand* CCliCommandTable::Find(std::string_view strName) const
{
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&](const CliCommand& c) { return c.name == strName; });
    return it != m_commands.end() ? &*it : nullptr;
}

const CliOption* CCliCommandTable::FindOption(std::string_view strName) const
{
    const auto it = std::find_if(m_options.begin(), m_options.end(),
                                 [&](const CliOption& o) { return o.name == strName; });
    return it != m_options.end() ? &*it : nullptr;
}

std::string CCliCommandTable::NearestCommand(std::string_view strName) const
{
    std::vector<std::string> names;
    for (const CliCommand& command : m_commands)
        names.push_back(command.name);
    names.emplace_back("help");
    return Nearest(strName, names);
}

std::string CCliCommandTable::NearestOption(std::string_view strName) const
{
    std::vector<std::string> names = {"--help", "--version"};
    for (const CliOption& option : m_options)
        names.push_back(option.name);
    return Nearest(strName, names);
}
