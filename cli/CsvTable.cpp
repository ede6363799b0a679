// SPDX-License-Identifier: MIT
#include "cli/CsvTable.h"

#include <fstream>
#include <iterator>

#include "cli/FileStatus.h"

namespace
{
// A number as the measuring commands write them: "-0.25", "+3", "1e-05".
bool IsNumber(std::string_view str)
{
    std::size_t i = str.starts_with('-') || str.starts_with('+') ? 1 : 0;
    bool bDigits = false;
    for (; i < str.size() && ((str[i] >= '0' && str[i] <= '9') || str[i] == '.'); ++i)
        bDigits = bDigits || str[i] != '.';
    if (bDigits && i < str.size() && (str[i] == 'e' || str[i] == 'E'))
    {
        i += i + 1 < str.size() && (str[i + 1] == '-' || str[i + 1] == '+') ? 2 : 1;
        const std::size_t nExponent = i;
        while (i < str.size() && str[i] >= '0' && str[i] <= '9')
            ++i;
        bDigits = i > nExponent;
    }
    return bDigits && i == str.size();
}

std::string Field(const std::string& strValue)
{
    const std::string strGuarded =
        strValue.empty() ||
                (std::string_view(kCsvFormulaStarts).find(strValue.front()) ==
                     std::string_view::npos &&
                 strValue.front() != '\'') ||
                IsNumber(strValue)
            ? strValue
            : "'" + strValue;
    if (strGuarded.find_first_of(",\"\r\n") == std::string::npos)
        return strGuarded;
    std::string strQuoted = "\"";
    for (const char c : strGuarded)
    {
        if (c == '"')
            strQuoted += '"';
        strQuoted += c;
    }
    return strQuoted + '"';
}
} // namespace

std::string CsvValue(std::string_view strField)
{
    if (strField.starts_with('\''))
        strField.remove_prefix(1);
    return std::string(strField);
}

void CsvTable::AddColumn(const std::string& strName,
                         const std::function<std::string(const std::vector<std::string>&)>& fieldOf)
{
    for (auto& row : m_rows)
        row.push_back(&row == &m_rows.front() ? strName : fieldOf(row));
}

std::string CsvTable::Text(bool bHeader) const
{
    std::string strText;
    for (const auto& row : m_rows)
    {
        if (!bHeader && &row == &m_rows.front())
            continue;
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            if (i != 0)
                strText += ',';
            strText += Field(row[i]);
        }
        strText += "\r\n";
    }
    return strText;
}

bool CsvTable::Write(const std::string& strPath, std::string& strWhy, bool bAppend) const
{
    std::string strText;
    if (bAppend)
    {
        std::ifstream old(strPath, std::ios::binary);
        strText.assign(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>());
        if (!strText.empty() && !strText.ends_with('\n'))
            strText += "\r\n";
    }
    strText += Text(strText.empty());
    strWhy = SaveWholeFile(strPath, strText);
    return strWhy.empty();
}

std::vector<std::vector<std::string>> ParseCsv(std::string_view strText)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string strField;
    bool bQuoted = false, bFieldStarted = false;
    auto endField = [&]
    {
        row.push_back(std::move(strField));
        strField.clear();
        bFieldStarted = false;
    };
    for (std::size_t i = 0; i < strText.size(); ++i)
    {
        const char c = strText[i];
        if (bQuoted)
        {
            if (c != '"')
                strField += c;
            else if (i + 1 < strText.size() && strText[i + 1] == '"')
                strField += strText[++i];
            else
                bQuoted = false;
            continue;
        }
        if (c == '"' && !bFieldStarted)
            bQuoted = bFieldStarted = true;
        else if (c == ',')
            endField();
        else if (c == '\n' || (c == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n'))
        {
            i += c == '\r' ? 1 : 0;
            endField();
            rows.push_back(std::move(row));
            row.clear();
        }
        else
        {
            strField += c;
            bFieldStarted = true;
        }
    }
    if (bFieldStarted || !row.empty())
    {
        endField();
        rows.push_back(std::move(row));
    }
    return rows;
}
