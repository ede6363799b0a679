// SPDX-License-Identifier: MIT
// The operations the benchmarks time, and the table of the run: each figure
// beside its reference, the median ratio of their times measured in turn,
// and the ratio the figure is held to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace bench
{
// One thing to time. prepare runs untimed first (it sets up what run needs
// and lets the first run's page faults happen); run is what is timed.
struct Operation
{
    std::function<void()> prepare;
    std::function<void()> run;
    std::int64_t nBytes = 0; // bytes one run processes, for the rate shown; 0 for none
};

// Registers the benchmark strName, which times op.run.
void AddOperation(const std::string& strName, Operation op);

// Registers a row of the table, and the benchmark "Pair/<figure>/<reference>"
// that runs the two operations in turn, alternating which goes first, and
// reports the median of the ratios figure / reference, pair by pair, as its
// counter "ratio": whatever else the machine does then weighs on both alike.
// dTarget > 0 is the largest ratio allowed.
void AddRow(const std::string& strFigure, const std::string& strReference, double dTarget);
// The same, with a target on the figure's own median time instead of the
// ratio: for figures that users meet as a wait of their own.
void AddTimedRow(const std::string& strFigure, const std::string& strReference,
                 double dMaxMilliseconds);

struct Results
{
    std::map<std::string, double> medians; // median CPU time by benchmark, in nanoseconds
    std::map<std::string, double> ratios;  // median paired ratio by row ("figure/reference")
};

// The name of a row's pair benchmark.
std::string PairName(const std::string& strFigure, const std::string& strReference);

// The table in Markdown: figure, reference, their median times and the ratio
// of those, the paired ratio, the target and whether the paired ratio holds
// it. Rows whose pair did not run are left out.
std::string FormatTable(const Results& results);
} // namespace bench
