// SPDX-License-Identifier: MIT
// Opening an image from a file in the page cache, beside reading the same
// file into a buffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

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

// Reads the whole file into lpBuf; the process ends when fewer bytes arrive.
void ReadWhole(const std::string& strPath, BYTE* lpBuf, std::size_t nBytes)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY);
    std::size_t nDone = 0;
    while (fd >= 0 && nDone < nBytes)
    {
        const ssize_t nRead = ::read(fd, lpBuf + nDone, nBytes - nDone);
        if (nRead <= 0)
            break;
        nDone += static_cast<std::size_t>(nRead);
    }
    if (fd >= 0)
        ::close(fd);
    if (nDone != nBytes)
    {
        std::fprintf(stderr, "cannot read %s\n", strPath.c_str());
        std::exit(1);
    }
}

// The noise file of a size with a buffer of its length, written once.
struct FileBuffer
{
    std::string strPath;
    std::size_t nBytes;
    CHeapBuffer buffer;
    explicit FileBuffer(int nSide)
        : strPath(NoiseBmpPath(nSide)), nBytes(FileLength(strPath)), buffer(nBytes, 1)
    {
    }
};

FileBuffer& FileBufferFor(int nSide)
{
    static std::map<int, std::unique_ptr<FileBuffer>> files;
    auto& pFile = files[nSide];
    if (!pFile)
        pFile = std::make_unique<FileBuffer>(nSide);
    return *pFile;
}

// A private heap for the blocks taken anew at every run.
HANDLE ReadHeap()
{
    static const HANDLE hHeap = HeapCreate(0, 0, 0);
    return hHeap;
}

// The file read into a buffer that was written before: one pass of the
// kernel's copy from the page cache.
Operation ReadFile(int nSide)
{
    return {[nSide] { FileBufferFor(nSide); },
            [nSide]
            {
                FileBuffer& file = FileBufferFor(nSide);
                ReadWhole(file.strPath, file.buffer.data(), file.nBytes);
            }};
}

// The file read into a block newly taken from a private heap, as a loader
// must do when a failed load is to keep the image it has, and freed again.
Operation ReadFileNewBlock(int nSide)
{
    return {[nSide] { FileBufferFor(nSide); },
            [nSide]
            {
                const FileBuffer& file = FileBufferFor(nSide);
                auto* lpBuf =
                    static_cast<BYTE*>(HeapAlloc(ReadHeap(), HEAP_ZERO_MEMORY, file.nBytes));
                ReadWhole(file.strPath, lpBuf, file.nBytes);
                HeapFree(ReadHeap(), 0, lpBuf);
            }};
}

// What opening must do at the least: read the file into a new block, and
// copy it into a second image (the cipher image), around the caches.
Operation ReadNewBlockAndCopy(int nSide)
{
    return {[nSide] { FileBufferFor(nSide); },
            [nSide]
            {
                FileBuffer& file = FileBufferFor(nSide);
                auto* lpBuf =
                    static_cast<BYTE*>(HeapAlloc(ReadHeap(), HEAP_ZERO_MEMORY, file.nBytes));
                ReadWhole(file.strPath, lpBuf, file.nBytes);
                kernels::CopyBytes(file.buffer.data(), lpBuf, file.nBytes);
                HeapFree(ReadHeap(), 0, lpBuf);
            }};
}

Operation OpenImage(int nSide)
{
    return {[nSide] { OpenedWorkbench(nSide).wb.OpenImage(NoiseBmpPath(nSide)); },
            [nSide] { OpenedWorkbench(nSide).wb.OpenImage(NoiseBmpPath(nSide)); }};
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
        AddOperation(strOpen, OpenImage(nSide));
        AddOperation(strRead, ReadFile(nSide));
        AddOperation(strReadNew, ReadFileNewBlock(nSide));
        AddOperation(strReadCopy, ReadNewBlockAndCopy(nSide));
        AddRow(strOpen, strRead, nSide == kLargeSide ? 1.3 : 0.0);
        AddRow(strOpen, strReadNew, 0);
        AddRow(strOpen, strReadCopy, 0);
    }
    return true;
}();
} // namespace
} // namespace bench
