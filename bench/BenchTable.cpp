// SPDX-License-Identifier: MIT
#include "bench/BenchTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench
{
namespace
{
struct Row
{
    std::string strFigure;
    std::string strReference;
    double dTarget = 0;
    double dMaxMilliseconds = 0;
};

std::map<std::string, Operation>& Operations()
{
    static std::map<std::string, Operation> operations;
    return operations;
}

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

// CPU time of this thread, in nanoseconds: its own work and the kernel's
// work for it (page faults, file reads), which other processes disturb far
// less than the time on the wall clock.
double ThreadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// nRuns runs of op, timed together. One untimed run goes first: what the
// other operation of a pair leaves behind (dirty lines in the caches that
// must still be written back) is then not charged to this one, which meets
// the state that it leaves itself, as when it is timed alone.
double TimeRuns(const Operation& op, int nRuns)
{
    op.run();
    benchmark::ClobberMemory();
    const double dStart = ThreadNanoseconds();
    for (int i = 0; i < nRuns; ++i)
    {
        op.run();
        benchmark::ClobberMemory();
    }
    return ThreadNanoseconds() - dStart;
}

// Runs enough for about a millisecond, so that reading the clock does not
// weigh on small operations.
int RunsPerMeasurement(const Operation& op)
{
    const double dOne = std::max(TimeRuns(op, 1), 1.0);
    return static_cast<int>(std::clamp(1e6 / dOne, 1.0, 10000.0));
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

void AddOperation(const std::string& strName, Operation op)
{
    Operations()[strName] = std::move(op);
    benchmark::RegisterBenchmark(strName.c_str(),
                                 [strName](benchmark::State& state)
                                 {
                                     const Operation& op = Operations().at(strName);
                                     if (op.prepare)
                                         op.prepare();
                                     for (auto _ : state)
                                     {
                                         op.run();
                                         benchmark::ClobberMemory();
                                     }
                                     if (op.nBytes > 0)
                                         state.SetBytesProcessed(state.iterations() * op.nBytes);
                                 })
        ->Unit(benchmark::kMillisecond);
}

std::string PairName(const std::string& strFigure, const std::string& strReference)
{
    return "Pair/" + strFigure + "/" + strReference;
}

void AddTimedRow(const std::string& strFigure, const std::string& strReference,
                 double dMaxMilliseconds)
{
    AddRow(strFigure, strReference, 0);
    Rows().back().dMaxMilliseconds = dMaxMilliseconds;
}

void AddRow(const std::string& strFigure, const std::string& strReference, double dTarget)
{
    Rows().push_back({strFigure, strReference, dTarget});
    benchmark::RegisterBenchmark(
        PairName(strFigure, strReference).c_str(),
        [strFigure, strReference](benchmark::State& state)
        {
            const Operation& figure = Operations().at(strFigure);
            const Operation& reference = Operations().at(strReference);
            if (reference.prepare)
                reference.prepare();
            if (figure.prepare)
                figure.prepare();
            const int nFigureRuns = RunsPerMeasurement(figure);
            const int nReferenceRuns = RunsPerMeasurement(reference);
            std::vector<double> ratios;
            for (auto _ : state)
            {
                const bool bFigureFirst = ratios.size() % 2 == 0;
                double dFigure = 0, dReference = 0;
                if (bFigureFirst)
                    dFigure = TimeRuns(figure, nFigureRuns);
                dReference = TimeRuns(reference, nReferenceRuns);
                if (!bFigureFirst)
                    dFigure = TimeRuns(figure, nFigureRuns);
                ratios.push_back((dFigure / nFigureRuns) / (dReference / nReferenceRuns));
            }
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2),
                             ratios.end());
            state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
        })
        ->Unit(benchmark::kMillisecond);
}

std::string FormatTable(const Results& results)
{
    std::string strTable =
        "| Figure | Median | Reference | Median | Ratio of medians | Paired ratio | Target |\n"
        "|---|---:|---|---:|---:|---:|---|\n";
    for (const Row& row : Rows())
    {
        const auto itRatio = results.ratios.find(PairName(row.strFigure, row.strReference));
        if (itRatio == results.ratios.end())
            continue;
        const auto itFigure = results.medians.find(row.strFigure);
        const auto itReference = results.medians.find(row.strReference);
        const bool bMedians = itFigure != results.medians.end() &&
                              itReference != results.medians.end() && itReference->second > 0;
        char szMedians[32] = "-";
        if (bMedians)
            std::snprintf(szMedians, sizeof szMedians, "%.2f",
                          itFigure->second / itReference->second);
        const double dRatio = itRatio->second;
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
        else if (row.dMaxMilliseconds > 0 && itFigure != results.medians.end())
        {
            char szTarget[48];
            std::snprintf(szTarget, sizeof szTarget, "<= %g ms %s", row.dMaxMilliseconds,
                          itFigure->second <= row.dMaxMilliseconds * 1e6 ? "met" : "NOT MET");
            strTarget = szTarget;
        }
        const auto median = [&](const auto& it)
        { return it == results.medians.end() ? std::string("-") : Duration(it->second); };
        strTable += "| " + row.strFigure + " | " + median(itFigure) + " | " + row.strReference +
                    " | " + median(itReference) + " | " + szMedians + " | " + szRatio + " | " +
                    strTarget + " |\n";
    }
    return strTable;
}
} // namespace bench
