// SPDX-License-Identifier: MIT
#include "cli/CsvTable.h"

#include "platform/core/SaveFile.h"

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
    const std::string strText = Text();
    CFileException error;
    const platform::SaveOutcome outcome = platform::SaveBytes(
        strPath, {reinterpret_cast<const BYTE*>(strText.data()), strText.size()}, error);
    if (outcome == platform::SaveOutcome::Saved)
        return true;
    strWhy = outcome == platform::SaveOutcome::NotOpened ? "cannot create " : "cannot write ";
    strWhy.append(strPath).append(": ").append(platform::FileErrorText(error));
    return false;
}
