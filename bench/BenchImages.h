// SPDX-License-Identifier: MIT
// What the benchmarks share: grey noise images as BMP files, and a workbench
// that has opened one of them.
#pragma once

#include <string>

#include "cipher/CipherWorkbench.h"

namespace bench
{
// The two image sizes measured: the size the program starts with, and a scan
// of 64 megapixels.
inline constexpr int kSmallSide = 256;
inline constexpr int kLargeSide = 8192;

// "256x256" or "8192x8192".
std::string SideName(int nSide);

// Writes an 8-bit grey BMP of nSide x nSide noise pixels (the same for every
// call) to strPath, a megabyte at a time so that writing it holds little
// memory. False when the file cannot be written.
bool WriteNoiseBmp(const std::string& strPath, int nSide);

// A folder of its own under the system's temporary folder, removed with its
// files when the process ends.
const std::string& BenchFolder();

// The path of the noise BMP of nSide x nSide, written on first use.
const std::string& NoiseBmpPath(int nSide);

// nBytes from a private heap, as the images' buffers and the workbench's
// arrays are, so that figures and references use the same kind of memory;
// every byte is written once, so that no page fault is timed.
class CHeapBuffer
{
public:
    CHeapBuffer(std::size_t nBytes, BYTE nFill);
    ~CHeapBuffer();
    CHeapBuffer(const CHeapBuffer&) = delete;
    CHeapBuffer& operator=(const CHeapBuffer&) = delete;

    LPBYTE data() const { return m_lpBytes; }
    std::size_t size() const { return m_nBytes; }

private:
    HANDLE m_hHeap;
    LPBYTE m_lpBytes;
    std::size_t m_nBytes;
};

// A host that shows nothing.
class CQuietHost : public CWorkbenchHost
{
public:
    void RefreshControls() override {}
    void RedrawImage() override {}
    void ReportOutOfMemory() override {}
};

struct BenchWorkbench
{
    CQuietHost host;
    CCipherWorkbench wb{host};
};

// A workbench, initialised with a fixed key, that has opened the noise image
// of nSide x nSide; made on first use and kept.
BenchWorkbench& OpenedWorkbench(int nSide);
} // namespace bench
