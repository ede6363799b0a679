// SPDX-License-Identifier: MIT
#include "ui/ReportMetrics.h"

#include <new>

#include "cipher/CipherWorkbench.h"
#include "figure/MetricsPlot.h"

std::optional<ReportMetricsFigure> DrawReportMetrics(const CCipherWorkbench& workbench,
                                                     const AnalysisReport& measured,
                                                     const std::string& strPlainFile,
                                                     const std::string& strCipherFile)
{
    const CipherPairMeasures& figures = measured.cipher;
    if (measured.nCipher != AnalysisReport::Cipher::Measured || !figures.plain || !figures.cipher)
        return std::nullopt;
    try
    {
        // The pictures' levels, drawn beside the figures already measured.
        GreyImage plain, cipher;
        std::string strWhy;
        if (!GreyImageFromDib(workbench.GetPlainImage(), plain, strWhy) ||
            !GreyImageFromDib(workbench.GetCipherImage(), cipher, strWhy))
            return std::nullopt;
        const MetricsNotes notes{strPlainFile, strCipherFile, MetricsKeyNote(measured.key, true),
                                 figures.change};
        const PlottedImage plainPlot{"plain", plain, *figures.plain};
        const PlottedImage cipherPlot{"cipher", cipher, *figures.cipher};
        return ReportMetricsFigure{
            MetricsSvg(plainPlot, cipherPlot, notes),
            DrawMetricsPlot(plainPlot, cipherPlot, notes, kMetricsFigureUnit)};
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}
