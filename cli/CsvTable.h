// SPDX-License-Identifier: MIT
// A table written as a CSV file (RFC 4180: comma-separated, fields with a
// comma, quote or line break quoted), for the figures of the measuring commands.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class CsvTable
{
public:
    explicit CsvTable(std::initializer_list<std::string> header) { AddRow(header); }
    void AddRow(std::vector<std::string> row) { m_rows.push_back(std::move(row)); }
    std::string Text() const;
    // False, with the reason in strWhy, when the file could not be written;
    // an old file at the path is then left as it was.
    bool Write(const std::string& strPath, std::string& strWhy) const;

private:
    std::vector<std::vector<std::string>> m_rows;
};
