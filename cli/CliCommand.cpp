// SPDX-License-Identifier: MIT
#include "cli/CliCommand.h"

#include <algorithm>

bool CCliRun::Refuse(std::string_view strCommand, std::string_view strText) const
{
    err << "vorn-cli: " << strCommand << ": " << strText << '\n' << std::flush;
    return false;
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
    const auto it = std::ranges::find(m_commands, strName, &CliCommand::name);
    return it != m_commands.end() ? &*it : nullptr;
}

const CliOption* CCliCommandTable::FindOption(std::string_view strName) const
{
    const auto it = std::ranges::find(m_options, strName, &CliOption::name);
    return it != m_options.end() ? &*it : nullptr;
}
