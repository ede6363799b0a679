// SPDX-License-Identifier: MIT
// The key stream and the four pixel commands, beside what bounds them: the
// dependent chain of IEEE map steps, and memcpy of the bytes they write.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include "bench/BenchImages.h"
#include "bench/BenchTable.h"
#include "cipher/ByteKernels.h"
#include "cipher/OwningChaosStream.h"

namespace bench
{
namespace
{
constexpr BYTE kX0 = 151;

// A key stream for nSide x nSide pixels, its arrays written once.
struct SizedStream
{
    LONG nPixels;
    OwningChaosStream stream;

    explicit SizedStream(int nSide)
        : nPixels(static_cast<LONG>(nSide) * nSide), stream(kX0, Ieee, nPixels)
    {
        if (!stream.Holds())
            std::exit(1);
    }
};

SizedStream& StreamFor(int nSide)
{
    static std::map<int, std::unique_ptr<SizedStream>> streams;
    auto& pStream = streams[nSide];
    if (!pStream)
        pStream = std::make_unique<SizedStream>(nSide);
    return *pStream;
}

// Two buffers of nBytes.
struct CopyBuffers
{
    CHeapBuffer source;
    CHeapBuffer target;
    explicit CopyBuffers(std::size_t nBytes) : source(nBytes, 0x5A), target(nBytes, 0xA5) {}
};

CopyBuffers& BuffersFor(std::size_t nBytes)
{
    static std::map<std::size_t, std::unique_ptr<CopyBuffers>> buffers;
    auto& pBuffers = buffers[nBytes];
    if (!pBuffers)
        pBuffers = std::make_unique<CopyBuffers>(nBytes);
    return *pBuffers;
}

Operation Memcpy(std::size_t nBytes)
{
    return {[nBytes] { BuffersFor(nBytes); },
            [nBytes]
            {
                CopyBuffers& buffers = BuffersFor(nBytes);
                std::memcpy(buffers.target.data(), buffers.source.data(), nBytes);
            },
            static_cast<std::int64_t>(nBytes)};
}

// The copy the commands use for long runs: stores around the caches.
Operation StreamingCopy(std::size_t nBytes)
{
    return {[nBytes] { BuffersFor(nBytes); },
            [nBytes]
            {
                CopyBuffers& buffers = BuffersFor(nBytes);
                kernels::CopyBytes(buffers.target.data(), buffers.source.data(), nBytes);
            },
            static_cast<std::int64_t>(nBytes)};
}

// The bytes the analysis must move (two arrays read, two written), moved by
// two streaming copies: the floor of the analysis.
Operation StreamingCopyTwice(std::size_t nBytes)
{
    static constexpr std::size_t kSecond = 1; // the second pair of buffers: one byte longer
    return {[nBytes]
            {
                BuffersFor(nBytes);
                BuffersFor(nBytes + kSecond);
            },
            [nBytes]
            {
                CopyBuffers& first = BuffersFor(nBytes);
                CopyBuffers& second = BuffersFor(nBytes + kSecond);
                kernels::CopyBytes(first.target.data(), first.source.data(), nBytes);
                kernels::CopyBytes(second.target.data(), second.source.data(), nBytes);
            },
            static_cast<std::int64_t>(2 * nBytes)};
}

Operation Generate(int nSide, ChaosArithmetic nArithmetic)
{
    return {[nSide] { StreamFor(nSide); },
            [nSide, nArithmetic]
            {
                SizedStream& s = StreamFor(nSide);
                s.stream.Generate(kX0, nArithmetic, s.nPixels);
            }};
}

// The same number of map steps as Generate makes, each depending on the
// one before, with nothing else: the floor of the IEEE key stream.
Operation IeeeChain(int nSide)
{
    return {nullptr, [nSide]
            {
                const LONG nSteps = static_cast<LONG>(nSide) * nSide / 8;
                double v = kX0 / 256.0;
                benchmark::DoNotOptimize(v);
                for (LONG i = 0; i < nSteps; ++i)
                {
                    double t = 1.0 - v;
                    t = t * kMu;
                    t = t * v;
                    v = t;
                }
                benchmark::DoNotOptimize(v);
            }};
}

// A workbench command, with the copy it makes first. Analysis needs a
// cipher image of the plain one, the break a mask; and the first run at a
// size commits the pages of the images it makes, once per session, so it
// is not timed (nor are the references' first runs).
using Command = void (CCipherWorkbench::*)();

Operation WorkbenchCommand(int nSide, Command command)
{
    return {[nSide, command]
            {
                CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
                wb.EncryptImage();
                if (command == &CCipherWorkbench::BreakImage)
                    wb.AnalyseImages();
                (wb.*command)();
            },
            [nSide, command] { (OpenedWorkbench(nSide).wb.*command)(); },
            static_cast<std::int64_t>(nSide) * nSide};
}

const bool g_bRegistered = []
{
    for (const int nSide : {kSmallSide, kLargeSide})
    {
        const std::string strSize = SideName(nSide);
        // The targets hold at 64 megapixels; the small size is shown for comparison.
        const auto target = [&](double d) { return nSide == kLargeSide ? d : 0.0; };
        const std::size_t nPixels = static_cast<std::size_t>(nSide) * nSide;

        const std::string strChain = "IeeeChain/" + strSize;
        const std::string strKeyBitsCopy = "Memcpy/KeyBits/" + strSize;
        const std::string strPixelsCopy = "Memcpy/Pixels/" + strSize;
        const std::string strStreaming = "StreamingCopy/Pixels/" + strSize;
        AddOperation(strChain, IeeeChain(nSide));
        AddOperation(strKeyBitsCopy, Memcpy(nPixels + 1));
        AddOperation(strPixelsCopy, Memcpy(nPixels));
        AddOperation(strStreaming, StreamingCopy(nPixels));
        const std::string strTwice = "StreamingCopyTwice/Pixels/" + strSize;
        AddOperation(strTwice, StreamingCopyTwice(nPixels));
        // How the reference compares with the copy that the commands use.
        AddRow(strStreaming, strPixelsCopy, 0);

        const std::string strIeee = "Generate/Ieee/" + strSize;
        const std::string strFixed = "Generate/Fixed8/" + strSize;
        AddOperation(strIeee, Generate(nSide, Ieee));
        AddOperation(strFixed, Generate(nSide, Fixed8));
        AddRow(strIeee, strChain, target(1.15));
        AddRow(strIeee, strKeyBitsCopy, 0);
        AddRow(strFixed, strKeyBitsCopy, target(2.0));

        const std::pair<const char*, Command> commands[] = {
            {"EncryptImage", &CCipherWorkbench::EncryptImage},
            {"DecryptImage", &CCipherWorkbench::DecryptImage},
            {"AnalyseImages", &CCipherWorkbench::AnalyseImages},
            {"BreakImage", &CCipherWorkbench::BreakImage},
        };
        for (const auto& [pszName, command] : commands)
        {
            const std::string strName = std::string(pszName) + "/" + strSize;
            AddOperation(strName, WorkbenchCommand(nSide, command));
            const bool bAnalysis = command == &CCipherWorkbench::AnalyseImages;
            AddRow(strName, strPixelsCopy, target(bAnalysis ? 2.0 : 1.5));
            if (bAnalysis)
                AddRow(strName, strTwice, 0);
        }
    }
    return true;
}();
} // namespace
} // namespace bench
