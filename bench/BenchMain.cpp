// SPDX-License-Identifier: MIT
// Runs every benchmark, then prints the table of figures beside their
// references. The times are the CPU time of the benchmark's thread (its own
// work and the kernel's work for it, page faults and file reads included);
// each ratio comes from the figure and its reference timed in turn (see
// AddRow), its median over the repetitions when run with them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BenchTable.h"
#include "cipher/SimdLevel.h"

namespace
{
// Reports as the console does and keeps the median CPU time of each
// benchmark and the median ratio of each pair (the single run's values when
// there are no repetitions).
class CTableReporter : public benchmark::ConsoleReporter
{
public:
    bench::Results m_results;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
        {
            if (run.error_occurred)
                continue;
            const bool bMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool bSingle = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!bMedian && !bSingle)
                continue;
            const double dNanoseconds =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_results.medians[run.run_name.function_name] = dNanoseconds;
            const auto itRatio = run.counters.find("ratio");
            if (itRatio != run.counters.end())
                m_results.ratios[run.run_name.function_name] = itRatio->second.value;
        }
    }
};
} // namespace

namespace
{
const char* LevelName(SimdLevel nLevel)
{
    switch (nLevel)
    {
    case SimdLevel::Avx512:
        return "avx512";
    case SimdLevel::Avx2:
        return "avx2";
    default:
        return "portable";
    }
}

// Takes "--NAME=VALUE" out of the arguments; the value, or empty.
std::string TakeOption(int& argc, char** argv, const std::string& strName)
{
    const std::string strPrefix = "--" + strName + "=";
    std::string strValue;
    for (int i = 1; i < argc; ++i)
    {
        const std::string strArg = argv[i];
        if (strArg.rfind(strPrefix, 0) != 0)
            continue;
        strValue = strArg.substr(strPrefix.size());
        for (int k = i; k + 1 < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        --i;
    }
    return strValue;
}
} // namespace

int main(int argc, char** argv)
{
    // --table=FILE also writes the table to FILE; --simd=avx2 or
    // --simd=portable keeps the loops at that level.
    const std::string strTableFile = TakeOption(argc, argv, "table");
    const std::string strLevel = TakeOption(argc, argv, "simd");
    if (strLevel == "avx2")
        LimitSimdLevel(SimdLevel::Avx2);
    else if (strLevel == "portable")
        LimitSimdLevel(SimdLevel::Portable);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("helt_simd", LevelName(ActiveSimdLevel()));
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string strTable = bench::FormatTable(reporter.m_results);
    std::printf("\n%s", strTable.c_str());
    if (!strTableFile.empty())
        std::ofstream(strTableFile) << strTable;
    return 0;
}
