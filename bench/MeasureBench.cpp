// SPDX-License-Identifier: MIT
// The figures of one image (histogram, entropy, local entropy, correlation of
// adjacent pixels) and the one-pixel-change NPCR/UACI, as `vorn-cli metrics`
// and the analysis report take them, beside a memcpy of the pixel bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchImages.h"
#include "bench/BenchTable.h"
#include "measure/CipherMetrics.h"
#include "measure/GreyImage.h"
#include "measure/OnePixelChange.h"
#ifdef HELT_BENCH_REPORT
#include <array>

#include "image/Dib.h"
#include "ui/ReportFile.h"
#include "ui/ReportMemo.h"
#include "ui/ReportText.h"
#endif

namespace bench
{
namespace
{
constexpr int kMeasureSmallSide = 512;

CDib& PlainImage(int nSide)
{
    return OpenedWorkbench(nSide).wb.m_dibPlain;
}

// A memcpy of the image's pixel bytes between two buffers written before,
// made on first use.
Operation PixelCopy(int nSide)
{
    struct Buffers
    {
        CHeapBuffer source;
        CHeapBuffer target;
        explicit Buffers(std::size_t nBytes) : source(nBytes, 0x5A), target(nBytes, 0xA5) {}
    };
    const std::size_t nBytes = static_cast<std::size_t>(nSide) * static_cast<std::size_t>(nSide);
    auto pBuffers = std::make_shared<std::unique_ptr<Buffers>>();
    const auto prepare = [pBuffers, nBytes]
    {
        if (!*pBuffers)
            *pBuffers = std::make_unique<Buffers>(nBytes);
    };
    return {prepare,
            [pBuffers, nBytes]
            { std::memcpy((*pBuffers)->target.data(), (*pBuffers)->source.data(), nBytes); },
            static_cast<std::int64_t>(nBytes)};
}

// The figures of an image, its levels read where they stand, as the report
// takes them.
Operation MeasureImageOf(int nSide)
{
    return {[nSide] { PlainImage(nSide); },
            [nSide]
            {
                GreyRows rows;
                std::string strWhy;
                GreyRowsOfDib(PlainImage(nSide), rows, strWhy);
                benchmark::DoNotOptimize(MeasureImage(rows));
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

Operation OnePixelChangeOf(int nSide)
{
    return {[nSide] { PlainImage(nSide); },
            [nSide]
            {
                const CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
                benchmark::DoNotOptimize(
                    MeasureOnePixelChange(wb.m_dibPlain, wb.GetKey(), wb.GetArithmetic()));
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

#ifdef HELT_BENCH_REPORT
// What opening the analysis report measures, with no analysis done.
Operation ReportOf(int nSide)
{
    return {[nSide] { OpenedWorkbench(nSide).wb.EncryptImage(); },
            [nSide]
            {
                const CReportMemo memo;
                benchmark::DoNotOptimize(MeasureReport(OpenedWorkbench(nSide).wb, memo));
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

// What the window keeps of an analysis for its report, once "密码分析" is
// done: the counts of the mask's findings and a copy of the pair.
Operation AnalysisRecordOf(int nSide)
{
    return {[nSide]
            {
                CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
                wb.EncryptImage();
                wb.AnalyseImages();
            },
            [nSide]
            {
                CReportMemo memo;
                RememberAnalysis(memo, OpenedWorkbench(nSide).wb);
                benchmark::DoNotOptimize(memo.pAnalysis);
            },
            static_cast<std::int64_t>(nSide) * nSide};
}

// "保存报告..." after an analysis: the plain, cipher and mask images as PNG
// at their own size, the histograms, the metrics figure (drawn from the
// figures the report measured when it opened) and the report, into the
// bench's folder.
Operation SaveReportOf(int nSide)
{
    struct Saved
    {
        CReportMemo memo;
        ReportFigures figures;
        std::array<CDib, kReportHistograms> histograms;
    };
    auto pSaved = std::make_shared<Saved>();
    return {[nSide, pSaved]
            {
                CCipherWorkbench& wb = OpenedWorkbench(nSide).wb;
                wb.EncryptImage();
                wb.AnalyseImages();
                RememberAnalysis(pSaved->memo, wb);
                pSaved->figures = MeasureReport(wb, pSaved->memo);
            },
            [nSide, pSaved]
            {
                std::string strWhy;
                benchmark::DoNotOptimize(SaveReport(
                    BenchFolder() + "/report.md", OpenedWorkbench(nSide).wb, pSaved->memo,
                    pSaved->figures, std::string(), pSaved->histograms, strWhy));
            },
            static_cast<std::int64_t>(nSide) * nSide};
}
#endif

const bool g_bRegistered = []
{
    for (const int nSide : {kMeasureSmallSide, kLargeSide})
    {
        const std::string strSize = SideName(nSide);
        const std::string strCopy = "Memcpy/MeasuredPixels/" + strSize;
        AddOperation(strCopy, PixelCopy(nSide));
        const std::pair<std::string, Operation> figures[] = {
            {"MeasureImage/" + strSize, MeasureImageOf(nSide)},
            {"MeasureOnePixelChange/" + strSize, OnePixelChangeOf(nSide)},
#ifdef HELT_BENCH_REPORT
            {"MeasureReport/" + strSize, ReportOf(nSide)},
            {"ReportAnalysisRecord/" + strSize, AnalysisRecordOf(nSide)},
#endif
        };
        for (const auto& [strName, op] : figures)
        {
            AddOperation(strName, op);
            AddRow(strName, strCopy, 0);
        }
#ifdef HELT_BENCH_REPORT
        // A wait the user sits through: 64 megapixels within 5 s.
        AddOperation("SaveReport/" + strSize, SaveReportOf(nSide));
        AddTimedRow("SaveReport/" + strSize, strCopy, nSide == kLargeSide ? 5000.0 : 0);
#endif
    }
    return true;
}();
} // namespace
} // namespace bench
