// SPDX-License-Identifier: MIT
#include "cli/CsvTable.h"

#include <fstream>

namespace
{
std::string Field(const std::string& strValue)
{
    if (strValue.find_first_of(",\"\r\n") == std::string::npos)
        return strValue;
    std::string strQuoted = "\"";
    for (const char c : strValue)
    {
        if (c == '"')
            strQuoted += '"';
        strQuoted += c;
    }
    return strQuoted + '"';
}
} // namespace

std::string CsvTable::Text() const
{
    std::string strText;
    for (const auto& row : m_rows)
    {
        for (std::size_t i = 0; i < row.size(); ++i)
            strText += (i ? "," : "") + Field(row[i]);
        strText += "\r\n";
    }
    return strText;
}

bool CsvTable::Write(const std::string& strPath, std::string& strWhy) const
{
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        strWhy = "cannot create " + strPath;
        return false;
    }
    const std::string strText = Text();
    file.write(strText.data(), static_cast<std::streamsize>(strText.size()));
    file.close();
    if (!file)
    {
        strWhy = "cannot write " + strPath;
        return false;
    }
    return true;
}
