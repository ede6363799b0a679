// Runs every benchmark, then prints the table of figures beside their
// references: ratios of median times when run with repetitions. The times
// are the CPU time of the benchmark's thread (its own work and the kernel's
// work for it, page faults and file reads included), which other processes
// on a shared machine disturb far less than the time on the wall clock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BenchTable.h"
#include "cipher/SimdLevel.h"

namespace
{
// Reports as the console does and keeps the median CPU time of each
// benchmark (the single run's time when there are no repetitions).
class CTableReporter : public benchmark::ConsoleReporter
{
public:
    bench::Medians m_medians;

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
            m_medians[run.run_name.function_name] = dNanoseconds;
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

    const std::string strTable = bench::FormatTable(reporter.m_medians);
    std::printf("\n%s", strTable.c_str());
    if (!strTableFile.empty())
        std::ofstream(strTableFile) << strTable;
    return 0;
}
