// The table of the benchmark run: each figure beside its reference, the
// ratio of their median times and the ratio the figure is held to.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench
{
struct FigurePair
{
    std::string strFigure;    // benchmark name of the figure
    std::string strReference; // benchmark name of the reference
    double dTarget = 0;       // largest ratio allowed; 0 = none
};

// Registers a row of the table; rows keep their order of registration.
void AddTableRow(const FigurePair& row);

// Median CPU time of every benchmark, in nanoseconds, by name.
using Medians = std::map<std::string, double>;

// The table in Markdown: figure, reference, both median times, ratio, target
// and whether the target holds. Rows whose benchmarks did not run are left out.
std::string FormatTable(const Medians& medians);
} // namespace bench
