#include "bench/BenchTable.h"

#include <cstdio>

namespace bench
{
namespace
{
std::vector<FigurePair>& Rows()
{
    static std::vector<FigurePair> rows;
    return rows;
}

std::string Duration(double dNanoseconds)
{
    char szText[32];
    if (dNanoseconds >= 1e6)
        std::snprintf(szText, sizeof szText, "%.2f ms", dNanoseconds / 1e6);
    else
        std::snprintf(szText, sizeof szText, "%.1f us", dNanoseconds / 1e3);
    return szText;
}
} // namespace

void AddTableRow(const FigurePair& row)
{
    Rows().push_back(row);
}

std::string FormatTable(const Medians& medians)
{
    std::string strTable = "| Figure | Median | Reference | Median | Ratio | Target |\n"
                           "|---|---:|---|---:|---:|---|\n";
    for (const FigurePair& row : Rows())
    {
        const auto itFigure = medians.find(row.strFigure);
        const auto itReference = medians.find(row.strReference);
        if (itFigure == medians.end() || itReference == medians.end() || itReference->second <= 0)
            continue;
        const double dRatio = itFigure->second / itReference->second;
        char szRatio[32];
        std::snprintf(szRatio, sizeof szRatio, "%.2f", dRatio);
        std::string strTarget = "-";
        if (row.dTarget > 0)
        {
            char szTarget[48];
            std::snprintf(szTarget, sizeof szTarget, "<= %.2f %s", row.dTarget,
                          dRatio <= row.dTarget ? "met" : "NOT MET");
            strTarget = szTarget;
        }
        strTable += "| " + row.strFigure + " | " + Duration(itFigure->second) + " | " +
                    row.strReference + " | " + Duration(itReference->second) + " | " + szRatio +
                    " | " + strTarget + " |\n";
    }
    return strTable;
}
} // namespace bench
