// Opening an image from a file in the page cache, beside reading the same
// file into a buffer.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/BenchImages.h"
#include "bench/BenchTable.h"
#include "cipher/ByteKernels.h"
#include "platform/core/Heap.h"

namespace bench
{
namespace
{
std::size_t FileLength(const std::string& strPath)
{
    struct stat status
    {
    };
    return ::stat(strPath.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

// Reads the whole file into lpBuf; false when fewer bytes arrive.
bool ReadWhole(const std::string& strPath, BYTE* lpBuf, std::size_t nBytes)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    std::size_t nDone = 0;
    while (nDone < nBytes)
    {
        const ssize_t nRead = ::read(fd, lpBuf + nDone, nBytes - nDone);
        if (nRead <= 0)
            break;
        nDone += static_cast<std::size_t>(nRead);
    }
    ::close(fd);
    return nDone == nBytes;
}

// The file read into a buffer that was written before: one pass of the
// kernel's copy from the page cache.
void ReadFile(benchmark::State& state, int nSide)
{
    const std::string& strPath = NoiseBmpPath(nSide);
    const std::size_t nBytes = FileLength(strPath);
    const CHeapBuffer buffer(nBytes, 1);
    for (auto _ : state)
    {
        if (!ReadWhole(strPath, buffer.data(), nBytes))
            state.SkipWithError("cannot read the file");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * nBytes));
}

// The file read into a block newly taken from a private heap, as any loader
// that learns the size from the file must do, and the block freed again.
void ReadFileNewBlock(benchmark::State& state, int nSide)
{
    const std::string& strPath = NoiseBmpPath(nSide);
    const std::size_t nBytes = FileLength(strPath);
    HANDLE hHeap = HeapCreate(0, 0, 0);
    for (auto _ : state)
    {
        auto* lpBuf = static_cast<BYTE*>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nBytes));
        if (lpBuf == nullptr || !ReadWhole(strPath, lpBuf, nBytes))
            state.SkipWithError("cannot read the file");
        benchmark::ClobberMemory();
        HeapFree(hHeap, 0, lpBuf);
    }
    HeapDestroy(hHeap);
}

// What opening must do at the least: read the file into a new block, and
// copy its pixels into a second image (the cipher image), around the caches.
void ReadNewBlockAndCopy(benchmark::State& state, int nSide)
{
    const std::string& strPath = NoiseBmpPath(nSide);
    const std::size_t nBytes = FileLength(strPath);
    const CHeapBuffer copy(nBytes, 1);
    HANDLE hHeap = HeapCreate(0, 0, 0);
    for (auto _ : state)
    {
        auto* lpBuf = static_cast<BYTE*>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nBytes));
        if (lpBuf == nullptr || !ReadWhole(strPath, lpBuf, nBytes))
            state.SkipWithError("cannot read the file");
        else
            kernels::CopyBytes(copy.data(), lpBuf, nBytes);
        benchmark::ClobberMemory();
        HeapFree(hHeap, 0, lpBuf);
    }
    HeapDestroy(hHeap);
}

void OpenImage(benchmark::State& state, int nSide)
{
    CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
    const std::string& strPath = NoiseBmpPath(nSide);
    wb.OpenImage(strPath); // as for the other commands, the first run is not timed
    for (auto _ : state)
    {
        wb.OpenImage(strPath);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * wb.m_dibPlain.m_dwFileSize));
}

const bool g_bRegistered = []
{
    for (const int nSide : {kSmallSide, kLargeSide})
    {
        const std::string strSize = SideName(nSide);
        const std::string strOpen = "OpenImage/" + strSize;
        const std::string strRead = "ReadFile/" + strSize;
        const std::string strReadNew = "ReadFileNewBlock/" + strSize;
        const std::string strReadCopy = "ReadNewBlockAndCopy/" + strSize;
        for (auto* pBenchmark : {
                 benchmark::RegisterBenchmark(strOpen.c_str(), OpenImage, nSide),
                 benchmark::RegisterBenchmark(strRead.c_str(), ReadFile, nSide),
                 benchmark::RegisterBenchmark(strReadNew.c_str(), ReadFileNewBlock, nSide),
                 benchmark::RegisterBenchmark(strReadCopy.c_str(), ReadNewBlockAndCopy, nSide),
             })
            pBenchmark->Unit(benchmark::kMillisecond);
        AddTableRow({strOpen, strRead, nSide == kLargeSide ? 1.3 : 0.0});
        AddTableRow({strOpen, strReadNew, 0});
        AddTableRow({strOpen, strReadCopy, 0});
    }
    return true;
}();
} // namespace
} // namespace bench
