// SPDX-License-Identifier: MIT
// What the worst small file of each kind costs vorn-cli, measured from
// outside: each file opened by `vorn-cli open FILE` in a process of its own,
// its wall time and the kernel's record of its peak resident memory printed,
// and the run failed when a file is not opened or refused as it should be, or
// costs far beyond its reader's rule (image/ReadCost.h): ten times the time
// and twice the memory of the goal, so that a loaded machine does not fail it.
//
//   cli_cost_check VORN-CLI [SCALE]
//
// SCALE multiplies both limits (the sanitizers' builds run several times
// slower and keep shadow memory).
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include "tests/support/BmpFile.h"
#include "tests/support/JpegFile.h"
#include "tests/support/NaturalPicture.h"

extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

struct Run
{
    int nStatus = -1;
    double dSeconds = 0;
    double dPeakMiB = 0;
    std::string strError; // the first line of standard error
};

Run RunOpen(const std::string& strProgram, const fs::path& file, const fs::path& errPath)
{
    Run run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::string strOpen = "open";
    std::string strFile = file.string();
    std::string strArg0 = strProgram;
    char* argv[] = {strArg0.data(), strOpen.data(), strFile.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, strProgram.c_str(), &actions, nullptr, argv, environ) != 0)
    {
        posix_spawn_file_actions_destroy(&actions);
        run.strError = "cannot start " + strProgram;
        return run;
    }
    int nWaitStatus = 0;
    rusage usage{};
    while (wait4(pid, &nWaitStatus, 0, &usage) < 0)
        ;
    run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    run.nStatus = WIFEXITED(nWaitStatus) ? WEXITSTATUS(nWaitStatus) : 128 + WTERMSIG(nWaitStatus);
    run.dPeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    std::ifstream err(errPath);
    std::getline(err, run.strError);
    return run;
}

void Put32(Bytes& out, std::uint32_t n)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(n >> s));
}

void PutChunk(Bytes& out, const char* pszType, const Bytes& data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(pszType, pszType + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A grey PNG of nSide x nSide zero pixels, deflated as far as zlib goes.
Bytes ZeroPng(std::uint32_t nSide)
{
    const Bytes raw(static_cast<std::size_t>(nSide) * (nSide + 1), 0);
    uLongf nPacked = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(nPacked);
    compress2(packed.data(), &nPacked, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(nPacked);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, nSide);
    Put32(header, nSide);
    header.insert(header.end(), {8, 0, 0, 0, 0}); // 8 bits of grey, not interlaced
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

struct Case
{
    const char* pszName;
    std::function<Bytes()> make;
    bool bOpens;         // false: refused, with a reason
    double dGoalSeconds; // the reader's rule for a file of this size
    double dGoalMiB;
};

// The files and what is expected of them; each is made only when asked, in
// a process of its own, so that the memory their making takes is not in the
// measuring process (a child's peak counts its parent's peak up to the
// moment it runs a program).
std::vector<Case> Cases()
{
    const auto natural = [](JpegShape shape)
    {
        return MakeJpeg(shape,
                        [&](int x, int y, int c) {
                            return static_cast<BYTE>(
                                NaturalLevel(x, y, shape.nWidth, shape.nHeight, c) ^ (c * 40));
                        });
    };
    const auto flat = [](JpegShape shape)
    { return MakeJpeg(shape, [](int, int, int) { return BYTE{128}; }); };
    const auto grey16 = [=] { return flat({.nWidth = 16, .nHeight = 16, .nComponents = 1}); };
    const auto colour16 = [=] { return flat({.nWidth = 16, .nHeight = 16}); };
    const auto scans16 = [=]
    { return natural({.nWidth = 16, .nHeight = 16, .nComponents = 1, .nScans = 100}); };
    const auto restarted = [=]
    { return natural({.nWidth = 256, .nHeight = 256, .nQuality = 90, .nRestartRows = 1}); };

    // The goals: a JPEG of at most 64 KB opened or refused within 0.2 s and
    // 64 MiB; the others as their rules give (image/ReadCost.h).
    return {
        {"jpeg: 32768 x 32768 grey, no scan data",
         [=] { return JpegWithoutScanData(JpegWithSize(grey16(), 32768, 32768)); }, false, 0.2, 64},
        {"jpeg: 18900 x 18900 colour, no scan data",
         [=] { return JpegWithoutScanData(JpegWithSize(colour16(), 18900, 18900)); }, false, 0.2,
         64},
        {"jpeg: 100 empty scans, 8192 x 8192 grey",
         [=] { return JpegWithEmptyScans(JpegWithSize(scans16(), 8192, 8192)); }, false, 0.2, 64},
        {"jpeg: 100 empty scans, 16 x 16 grey", [=] { return JpegWithEmptyScans(scans16()); },
         false, 0.2, 64},
        {"jpeg: a scan cut to a quarter",
         [=] {
             return JpegWithCutScan(natural({.nWidth = 512, .nHeight = 512, .nComponents = 1}), 1,
                                    4);
         },
         false, 0.2, 64},
        {"jpeg: 400 garbled bytes between restart markers",
         [=] { return JpegWithGarbledRestartInterval(restarted(), 400, 7); }, false, 0.2, 64},
        {"jpeg: flat 1024 x 768 grey, 100 scans",
         [=] { return flat({.nWidth = 1024, .nHeight = 768, .nComponents = 1, .nScans = 100}); },
         true, 0.2, 64},
        {"jpeg: 1024 x 768 grey, 100 scans",
         [=]
         {
             return natural(
                 {.nWidth = 1024, .nHeight = 768, .nComponents = 1, .nQuality = 75, .nScans = 100});
         },
         true, 0.2, 64},
        {"jpeg: flat 2048 x 2048 grey",
         [=] { return flat({.nWidth = 2048, .nHeight = 2048, .nComponents = 1}); }, true, 0.2, 64},
        {"jpeg: flat 640 x 480 colour, progressive",
         [=] { return flat({.nWidth = 640, .nHeight = 480, .bProgressive = true}); }, true, 0.2,
         64},
        // The most pixels a file of its size may decode to: two bits a block.
        {"jpeg: flat 2800 x 2800 grey, tables of its own",
         [=]
         { return flat({.nWidth = 2800, .nHeight = 2800, .nComponents = 1, .bOptimized = true}); },
         true, 0.2, 64},
        // More memory than their bytes allow.
        {"jpeg: flat 4000 x 4000 grey, tables of its own",
         [=]
         { return flat({.nWidth = 4000, .nHeight = 4000, .nComponents = 1, .bOptimized = true}); },
         false, 0.2, 64},
        {"jpeg: flat 2896 x 2896 grey, progressive",
         [=] {
             return flat({.nWidth = 2896, .nHeight = 2896, .nComponents = 1, .bProgressive = true});
         },
         false, 0.2, 64},
        {"bmp: 64 KB of 8-bit pixels", [] { return MakeBmp(256, 255, 8, NoiseBytes(1)); }, true,
         0.2, 64},
        // End of bitmap at once: every pixel index 0.
        {"rle8: 4096 x 4096, no runs",
         [] {
             return MakeRleBmp(4096, 4096, 8, {0x00, 0x01});
         },
         true, 0.2, 64},
        {"rle8: 16384 x 16384, no runs",
         [] {
             return MakeRleBmp(16384, 16384, 8, {0x00, 0x01});
         },
         false, 0.2, 64},
        {"png: 8000 x 8000 grey zeros", [] { return ZeroPng(8000); }, true, 0.5, 256},
    };
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: cli_cost_check VORN-CLI [SCALE]\n");
        return 2;
    }
    const std::string strProgram = argv[1];
    const double dScale = argc > 2 ? std::atof(argv[2]) : 1.0;

    const fs::path dir = fs::temp_directory_path() / ("helt-cost-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The files are made in a child: this process stays small.
    const std::vector<Case> cases = Cases();
    const pid_t maker = fork();
    if (maker == 0)
    {
        for (std::size_t i = 0; i < cases.size(); ++i)
            WriteFile(dir / std::to_string(i), cases[i].make());
        std::fflush(nullptr);
        _exit(0);
    }
    int nMakerStatus = 0;
    if (maker < 0 || waitpid(maker, &nMakerStatus, 0) != maker || nMakerStatus != 0)
    {
        std::fprintf(stderr, "cli_cost_check: the files could not be made\n");
        return 1;
    }
    struct Expected
    {
        std::string strName;
        std::size_t nBytes;
        bool bOpens;
        double dGoalSeconds;
        double dGoalMiB;
    };
    std::vector<Expected> expected;
    for (std::size_t i = 0; i < cases.size(); ++i)
        expected.push_back({cases[i].pszName, fs::file_size(dir / std::to_string(i)),
                            cases[i].bOpens, cases[i].dGoalSeconds, cases[i].dGoalMiB});

    int nFailures = 0;
    std::printf("%-48s %7s %8s %8s  %s\n", "file", "bytes", "seconds", "peak MiB", "result");
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Expected& c = expected[i];
        const Run run = RunOpen(strProgram, dir / std::to_string(i), dir / "err");
        std::printf("%-48s %7zu %8.3f %8.1f  %s\n", c.strName.c_str(), c.nBytes, run.dSeconds,
                    run.dPeakMiB, run.nStatus == 0 ? "opened" : run.strError.c_str());
        std::vector<std::string> faults;
        if (c.bOpens && run.nStatus != 0)
            faults.push_back("not opened");
        if (!c.bOpens && (run.nStatus != 1 || run.strError.find("vorn-cli: ") != 0))
            faults.push_back("not refused with a reason");
        if (run.dSeconds > 10 * c.dGoalSeconds * dScale)
            faults.push_back("more than ten times the goal's time");
        if (run.dPeakMiB > 2 * c.dGoalMiB * dScale)
            faults.push_back("more than twice the goal's memory");
        for (const std::string& strFault : faults)
            std::printf("  FAILED: %s (goal %.1f s, %.0f MiB)\n", strFault.c_str(), c.dGoalSeconds,
                        c.dGoalMiB);
        nFailures += static_cast<int>(faults.size());
    }
    fs::remove_all(dir);
    return nFailures == 0 ? 0 : 1;
}
