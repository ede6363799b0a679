// SPDX-License-Identifier: MIT
#include "ui/ReportMetrics.h"

#include <new>

#include "cipher/CipherWorkbench.h"
#include "figure/MetricsPlot.h"

std::optional<ReportMetricsFigure> DrawReportMetrics(const CCipherWorkbench& workbench,
                                                     const std::string& strPlainFile,
                                                     const std::string& strCipherFile)
{
    const CDib& plainDib = workbench.GetPlainImage();
    const CDib& cipherDib = workbench.GetCipherImage();
    if (!HoldsImage(plainDib) || !HoldsImage(cipherDib))
        return std::nullopt;
    try
    {
        GreyImage plain, cipher;
        std::string strWhy;
        if (!GreyImageFromDib(plainDib, plain, strWhy) ||
            !GreyImageFromDib(cipherDib, cipher, strWhy))
            return std::nullopt;
        const ImageFigures plainFigures = MeasureImage(plain);
        const ImageFigures cipherFigures = MeasureImage(cipher);
        const MetricsNotes notes{
            strPlainFile, strCipherFile, MetricsKeyNote(workbench.GetFullKey(), true),
            MeasureOnePixelChange(plainDib, workbench.GetKey(), workbench.GetArithmetic())};
        const PlottedImage plainPlot{"plain", plain, plainFigures};
        const PlottedImage cipherPlot{"cipher", cipher, cipherFigures};
        return ReportMetricsFigure{
            MetricsSvg(plainPlot, cipherPlot, notes),
            DrawMetricsPlot(plainPlot, cipherPlot, notes, kMetricsFigureUnit)};
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}
