// SPDX-License-Identifier: MIT
#include "bench/BenchImages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

#include "platform/core/Heap.h"
#include "tests/support/BmpFile.h"

namespace bench
{
namespace
{
// A fixed xorshift sequence: every run measures the same pixels.
class CNoise
{
public:
    BYTE Next()
    {
        m_nState ^= m_nState << 13;
        m_nState ^= m_nState >> 7;
        m_nState ^= m_nState << 17;
        return static_cast<BYTE>(m_nState >> 32);
    }

private:
    std::uint64_t m_nState = 0x9E3779B97F4A7C15u;
};

class CBenchFolder
{
public:
    CBenchFolder()
    {
        m_path = std::filesystem::temp_directory_path() /
                 ("helt-bench-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(m_path);
    }
    ~CBenchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};
} // namespace

CHeapBuffer::CHeapBuffer(std::size_t nBytes, BYTE nFill)
    : m_hHeap(HeapCreate(0, 0, 0)),
      m_lpBytes(static_cast<LPBYTE>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, nBytes))), m_nBytes(nBytes)
{
    if (m_lpBytes == nullptr)
    {
        std::fprintf(stderr, "no memory for a buffer of %zu bytes\n", nBytes);
        std::exit(1);
    }
    std::memset(m_lpBytes, nFill, nBytes);
}

CHeapBuffer::~CHeapBuffer()
{
    HeapDestroy(m_hHeap);
}

std::string SideName(int nSide)
{
    return std::to_string(nSide) + "x" + std::to_string(nSide);
}

bool WriteNoiseBmp(const std::string& strPath, int nSide)
{
    const std::uint64_t nImageBytes = std::uint64_t{static_cast<unsigned>(nSide)} * nSide;
    BmpShape shape;
    shape.nWidth = nSide;
    shape.nHeight = nSide;
    shape.nBitCount = 8;
    const Bytes headers = BmpHeaders(shape, BmpPalette::Grey);

    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    bool bWritten = std::fwrite(headers.data(), 1, headers.size(), pFile) == headers.size();
    CNoise noise;
    std::vector<BYTE> chunk(std::size_t{1} << 20);
    for (std::uint64_t nDone = 0; nDone < nImageBytes && bWritten; nDone += chunk.size())
    {
        const std::size_t nChunk =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), nImageBytes - nDone));
        for (std::size_t i = 0; i < nChunk; ++i)
            chunk[i] = noise.Next();
        bWritten = std::fwrite(chunk.data(), 1, nChunk, pFile) == nChunk;
    }
    return std::fclose(pFile) == 0 && bWritten;
}

const std::string& BenchFolder()
{
    static const CBenchFolder folder;
    static const std::string strPath = folder.Path();
    return strPath;
}

const std::string& NoiseBmpPath(int nSide)
{
    static std::map<int, std::string> paths;
    auto it = paths.find(nSide);
    if (it == paths.end())
    {
        const std::string strPath = BenchFolder() + "/noise-" + SideName(nSide) + ".bmp";
        if (!WriteNoiseBmp(strPath, nSide))
        {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            std::exit(1);
        }
        it = paths.emplace(nSide, strPath).first;
    }
    return it->second;
}

BenchWorkbench& OpenedWorkbench(int nSide)
{
    static std::map<int, std::unique_ptr<BenchWorkbench>> workbenches;
    auto it = workbenches.find(nSide);
    if (it == workbenches.end())
    {
        auto pBench = std::make_unique<BenchWorkbench>();
        CCipherWorkbench& wb = pBench->wb;
        if (!wb.Initialize())
        {
            std::fprintf(stderr, "the workbench cannot start\n");
            std::exit(1);
        }
        wb.SetKey(3, 6, 151);
        wb.OpenImage(NoiseBmpPath(nSide));
        if (wb.m_dibPlain.m_nWidth != nSide || wb.m_nPixels != nSide * nSide)
        {
            std::fprintf(stderr, "the workbench cannot open %s\n", NoiseBmpPath(nSide).c_str());
            std::exit(1);
        }
        it = workbenches.emplace(nSide, std::move(pBench)).first;
    }
    return *it->second;
}
} // namespace bench
