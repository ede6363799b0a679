// SPDX-License-Identifier: MIT
// vorn-cli run once, as a user runs it: a process of its own with fresh
// memory, on the 64-megapixel noise image.
//
//   vorn-cli key 3 5 100 open IMAGE                                  (the base)
//   vorn-cli key 3 5 100 open IMAGE encrypt decrypt analyse break    (the run)
//
// The four commands cost the run's CPU time beyond the base's (the child's
// user and system time, page faults included; medians of the repetitions,
// the base and the run in alternating order). Their reference is a memcpy of
// the pixel bytes in this process, timed the same way, into memory written
// before (the target's reference) and, beside it, into fresh memory from the
// heap layer and from malloc. The run's peak resident memory is taken from
// the kernel's record of the child. Each run's time goes to stderr.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench/BenchImages.h"
#include "platform/core/Heap.h"

extern char** environ;

namespace
{
constexpr int kRepetitions = 9;

struct ChildRun
{
    double dCpuSeconds = 0.0;
    double dPeakBytes = 0.0;
};

double Seconds(const timeval& tv)
{
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

// Runs the program with its output thrown away; exits on a failed run.
ChildRun RunChild(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int nStatus = 0;
    rusage usage{};
    if (wait4(pid, &nStatus, 0, &usage) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
    {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) * 1024.0};
}

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The references: a memcpy of the pixel bytes timed three ways.
//  - Written: into a buffer written before, so no page fault is timed.
//  - Heap: into a block fresh from the program's heap layer, the kind of
//    memory a command's new image gets (large blocks mapped in huge pages).
//  - Malloc: into fresh malloc'd memory, faulted in 4 KiB pages.
struct CopyTimes
{
    double dWritten = 0.0;
    double dHeap = 0.0;
    double dMalloc = 0.0;
};

double TimedCopy(BYTE* lpTarget, const std::vector<BYTE>& source)
{
    const double dStart = ThreadCpuSeconds();
    std::memcpy(lpTarget, source.data(), source.size());
    const double dSeconds = ThreadCpuSeconds() - dStart;
    volatile BYTE nKeep = lpTarget[source.size() / 2];
    (void)nKeep;
    return dSeconds;
}

CopyTimes TimeCopies(const std::vector<BYTE>& source, BYTE* lpWritten)
{
    CopyTimes times;
    times.dWritten = TimedCopy(lpWritten, source);

    HANDLE hHeap = HeapCreate(0, 0, 0);
    auto* lpHeap = static_cast<BYTE*>(HeapAlloc(hHeap, 0, source.size()));
    if (lpHeap == nullptr)
        std::exit(1);
    times.dHeap = TimedCopy(lpHeap, source);
    HeapDestroy(hHeap);

    auto* lpMalloc = static_cast<BYTE*>(std::malloc(source.size()));
    if (lpMalloc == nullptr)
        std::exit(1);
    times.dMalloc = TimedCopy(lpMalloc, source);
    std::free(lpMalloc);
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Ms(double dSeconds)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.1f ms", dSeconds * 1e3);
    return szText;
}

std::string Row(const std::string& strFigure, double dFigure, const std::string& strReference,
                double dReference, const std::string& strTarget)
{
    char szRatio[32];
    std::snprintf(szRatio, sizeof szRatio, "%.2f", dFigure / dReference);
    return "| " + strFigure + " | " + Ms(dFigure) + " | " + strReference + " | " + Ms(dReference) +
           " | " + szRatio + " | - | " + strTarget + " |\n";
}
} // namespace

int main(int argc, char** argv)
{
    using namespace bench;
    const std::string strProgram = argc > 1 ? argv[1] : HELT_VORN_CLI;
    const int nSide = kLargeSide;
    const double dPixels = static_cast<double>(nSide) * nSide;
    const std::string& strImage = NoiseBmpPath(nSide);
    const std::vector<std::string> base = {strProgram, "key", "3", "5", "100", "open", strImage};
    std::vector<std::string> full = base;
    for (const char* pszCommand : {"encrypt", "decrypt", "analyse", "break"})
        full.emplace_back(pszCommand);
    std::vector<std::string> reported = full;
    reported.emplace_back("report");

    const std::vector<BYTE> pixels(static_cast<std::size_t>(dPixels), 0x5A);
    std::vector<BYTE> written(pixels.size(), 0xA5);
    std::vector<double> baseCpu, fullCpu, reportedCpu, fullPeak, reportedPeak;
    std::vector<double> copiesWritten, copiesHeap, copiesMalloc;
    RunChild(base); // the image into the page cache
    for (int r = 0; r < kRepetitions; ++r)
    {
        // Which run goes first alternates, so that neither always follows the copies.
        const bool bBaseFirst = r % 2 == 0;
        if (bBaseFirst)
            baseCpu.push_back(RunChild(base).dCpuSeconds);
        const ChildRun run = RunChild(full);
        fullCpu.push_back(run.dCpuSeconds);
        fullPeak.push_back(run.dPeakBytes);
        const ChildRun withReport = RunChild(reported);
        reportedCpu.push_back(withReport.dCpuSeconds);
        reportedPeak.push_back(withReport.dPeakBytes);
        if (!bBaseFirst)
            baseCpu.push_back(RunChild(base).dCpuSeconds);
        const CopyTimes copies = TimeCopies(pixels, written.data());
        copiesWritten.push_back(copies.dWritten);
        copiesHeap.push_back(copies.dHeap);
        copiesMalloc.push_back(copies.dMalloc);
    }
    const double dCommands = Median(fullCpu) - Median(baseCpu);
    const double dReported = Median(reportedCpu) - Median(baseCpu);
    const double dWritten = Median(copiesWritten);
    const double dHeap = Median(copiesHeap);
    const std::string strSide = SideName(nSide);
    const std::string strRun =
        "vorn-cli one-shot: encrypt decrypt analyse break beyond open " + strSide;
    const std::string strReported = "vorn-cli one-shot: the same and report " + strSide;
    const double dRatio = dCommands / dWritten;
    std::printf("%s", Row(strRun, dCommands, "Memcpy/WrittenPixels/" + strSide, dWritten,
                          dRatio <= 8.0 ? "<= 8.00 met" : "<= 8.00 NOT MET")
                          .c_str());
    std::printf("%s",
                Row(strRun, dCommands, "Memcpy/FreshHeapPixels/" + strSide, dHeap, "-").c_str());
    std::printf("%s", Row(strRun, dCommands, "Memcpy/FreshMallocPixels/" + strSide,
                          Median(copiesMalloc), "-")
                          .c_str());
    std::printf(
        "%s",
        Row(strReported, dReported, "Memcpy/WrittenPixels/" + strSide, dWritten, "-").c_str());
    const double dPerPixel = Median(fullPeak) / dPixels;
    std::printf("| vorn-cli one-shot peak resident memory: open encrypt decrypt analyse break %s "
                "| %.1f MiB | bytes per pixel | %.0f pixels | %.2f | - | <= 6.00 %s |\n",
                strSide.c_str(), Median(fullPeak) / (1024.0 * 1024.0), dPixels, dPerPixel,
                dPerPixel <= 6.0 ? "met" : "NOT MET");
    std::printf("| vorn-cli one-shot peak resident memory: the same and report %s | %.1f MiB | "
                "bytes per pixel | %.0f pixels | %.2f | - | - |\n",
                strSide.c_str(), Median(reportedPeak) / (1024.0 * 1024.0), dPixels,
                Median(reportedPeak) / dPixels);
    // Each run's CPU time, for the spread behind the medians.
    std::fprintf(stderr, "open alone (ms):");
    for (double d : baseCpu)
        std::fprintf(stderr, " %.0f", d * 1e3);
    std::fprintf(stderr, "\nopen and the four commands (ms):");
    for (double d : fullCpu)
        std::fprintf(stderr, " %.0f", d * 1e3);
    std::fprintf(stderr, "\n");
    return 0;
}
