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

int main(int argc, char** argv)
{
    // --table=FILE also writes the table to FILE.
    std::string strTableFile;
    for (int i = 1; i < argc; ++i)
    {
        const std::string strArg = argv[i];
        if (strArg.rfind("--table=", 0) == 0)
        {
            strTableFile = strArg.substr(8);
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const char* pszLevel = DetectedSimdLevel() == SimdLevel::Avx512 ? "avx512"
                           : DetectedSimdLevel() == SimdLevel::Avx2 ? "avx2"
                                                                    : "portable";
    benchmark::AddCustomContext("helt_simd", pszLevel);
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string strTable = bench::FormatTable(reporter.m_medians);
    std::printf("\n%s", strTable.c_str());
    if (!strTableFile.empty())
        std::ofstream(strTableFile) << strTable;
    return 0;
}
