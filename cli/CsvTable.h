// SPDX-License-Identifier: MIT
// A table written as a CSV file (RFC 4180: comma-separated, fields with a
// comma, quote or line break quoted), for the figures of the measuring
// commands and the lab's answers and grades. A field that a spreadsheet
// would take as a formula (one starting with =, +, -, @, a tab or a carriage
// return, unless it is a number) is written with a ' before it, as is one
// that starts with ' itself, so that CsvValue can always take it off again.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The characters a spreadsheet starts a formula with.
inline constexpr char kCsvFormulaStarts[] = "=+-@\t\r";

class CsvTable
{
public:
    explicit CsvTable(std::initializer_list<std::string> header) { AddRow(header); }
    void AddRow(std::vector<std::string> row) { m_rows.push_back(std::move(row)); }
    // Adds a column at the end: its name in the header, and in every other
    // row the value that fieldOf gives for that row.
    void AddColumn(const std::string& strName,
                   const std::function<std::string(const std::vector<std::string>&)>& fieldOf);
    // The rows; without the header when bHeader is false.
    std::string Text(bool bHeader = true) const;
    // False, with the system's reason in strWhy, when the file could not be
    // made or written; an old file at the path is then left as it was.
    // With bAppend, the rows but the header go after what the file holds
    // already (the whole table into a file that is empty or missing).
    bool Write(const std::string& strPath, std::string& strWhy, bool bAppend = false) const;

private:
    std::vector<std::vector<std::string>> m_rows;
};

// The rows of a CSV text as CsvTable writes it (RFC 4180): fields split at
// commas, quoted fields with their doubled quotes, lines ending in CR LF or LF.
std::vector<std::vector<std::string>> ParseCsv(std::string_view strText);
// A field's value as it was given to CsvTable: without the ' that kept it
// from being a formula.
std::string CsvValue(std::string_view strField);
