// SPDX-License-Identifier: MIT
#include "figure/HistogramPlot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "figure/PlotPalette.h"
#include "measure/FigureText.h"

namespace
{
constexpr int kLevels = 256;

// The height of a count's bar when nMost is nTall units high.
int CountHeight(std::uint64_t nCount, std::uint64_t nMost, int nTall)
{
    return nMost == 0 ? 0
                      : static_cast<int>(std::lround(static_cast<double>(nCount) * nTall /
                                                     static_cast<double>(nMost)));
}

// The gap across a broken bar: this many units of paper, this far under the
// top of the bars.
constexpr int kBreakGap = 3;
constexpr int kBreakDepth = 6;

// A count as a tick label: 20000 as "20k", 1500000 as "1.5M".
std::string TickLabel(std::uint64_t nValue)
{
    if (nValue >= 1000000)
        return FormatFixed(static_cast<double>(nValue) / 1e6, nValue % 1000000 == 0 ? 0 : 1) + "M";
    if (nValue >= 10000)
        return FormatFixed(static_cast<double>(nValue) / 1e3, nValue % 1000 == 0 ? 0 : 1) + "k";
    return std::to_string(nValue);
}
} // namespace

HistogramScale ScaleHistogram(const LevelHistogram& counts)
{
    HistogramScale scale;
    const auto most = std::max_element(counts.begin(), counts.end());
    scale.nAxisMost = *most;
    std::uint64_t nNext = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it != most)
            nNext = std::max(nNext, *it);
    const std::uint64_t nTotal = HistogramTotal(counts);
    // More than half, and something else to show on the finer axis.
    if (*most > nTotal - *most && nNext > 0)
    {
        scale.nAxisMost = nNext;
        scale.brokenLevel = static_cast<int>(most - counts.begin());
        scale.dBrokenShare = 100.0 * static_cast<double>(*most) / static_cast<double>(nTotal);
    }
    return scale;
}

std::string BrokenShareText(const HistogramScale& scale)
{
    return FormatFixed(scale.dBrokenShare, 1) + " %";
}

std::string BrokenBarNote(const HistogramScale& scale)
{
    if (!scale.brokenLevel)
        return {};
    return "level " + std::to_string(*scale.brokenLevel) + " holds " + BrokenShareText(scale) +
           " of the pixels; its bar is broken and the axis runs to the next largest count, " +
           std::to_string(scale.nAxisMost);
}

void PaintHistogramBars(PlotPainter& painter, PlotRect rect, const LevelHistogram& counts,
                        PlotColour colour, bool bEveryCountShows)
{
    const HistogramScale scale = ScaleHistogram(counts);
    const std::uint64_t nMost = scale.nAxisMost;
    if (nMost == 0 || rect.nWidth <= 0 || rect.nHeight <= 0)
        return;
    int nBrokenColumn = -1;
    for (int i = 0; i < rect.nWidth; ++i)
    {
        const auto nFirst = static_cast<int>(std::int64_t{i} * kLevels / rect.nWidth);
        const auto nLast =
            std::max(nFirst, static_cast<int>((std::int64_t{i} + 1) * kLevels / rect.nWidth - 1));
        std::uint64_t nCount = 0;
        for (int nLevel = nFirst; nLevel <= nLast; ++nLevel)
            nCount = std::max(nCount, counts[static_cast<std::size_t>(nLevel)]);
        int nBar = CountHeight(std::min(nCount, nMost), nMost, rect.nHeight);
        if (bEveryCountShows && nCount > 0)
            nBar = std::max(nBar, 1);
        painter.FillRect(rect.x + i, rect.y + rect.nHeight - nBar, 1, nBar, colour);
        if (scale.brokenLevel && *scale.brokenLevel >= nFirst && *scale.brokenLevel <= nLast)
            nBrokenColumn = i;
    }
    if (nBrokenColumn < 0 || rect.nHeight <= kBreakDepth + kBreakGap)
        return;
    // The break: paper across the bar and a unit either side of it, so that
    // it shows on a bar one unit wide; the share beside the bar's top, on
    // the side with the more room.
    const int xBar = rect.x + nBrokenColumn;
    const int xFrom = std::max(rect.x, xBar - 1);
    const int xTo = std::min(rect.x + rect.nWidth, xBar + 2);
    painter.FillRect(xFrom, rect.y + kBreakDepth, xTo - xFrom, kBreakGap, kPlotPaper);
    painter.FillRect(xFrom, rect.y + kBreakDepth - 1, xTo - xFrom, 1, colour);
    painter.FillRect(xFrom, rect.y + kBreakDepth + kBreakGap, xTo - xFrom, 1, colour);
    const bool bLeft = nBrokenColumn >= rect.nWidth / 2;
    painter.Text(bLeft ? xBar - 4 : xBar + 5, rect.y + 2, BrokenShareText(scale), kPlotInk,
                 kLabelSize, bLeft ? TextAnchor::End : TextAnchor::Start);
}

void PaintCountAxis(PlotPainter& painter, PlotRect rect, const LevelHistogram& counts)
{
    const std::uint64_t nMost = ScaleHistogram(counts).nAxisMost;
    for (const std::uint64_t nTick : AxisTicks(nMost))
    {
        const int y = rect.y + rect.nHeight - 1 - CountHeight(nTick, nMost, rect.nHeight);
        painter.FillRect(rect.x - 4, y, 4, 1, kPlotFrame);
        painter.Text(rect.x - 6, y - kLabelMiddle, TickLabel(nTick), kPlotInk, kLabelSize,
                     TextAnchor::End);
    }
}

void PaintLevelAxes(PlotPainter& painter, PlotRect rect, bool bVertical)
{
    for (const int nLevel : {0, 64, 128, 192, 255})
    {
        const std::string strLevel = std::to_string(nLevel);
        // The middle of the level's column (the level itself, one unit a level).
        const auto nAt = [nLevel](int nSize) {
            return static_cast<int>((2 * std::int64_t{nLevel} + 1) * nSize /
                                    (2 * std::int64_t{kLevels}));
        };
        const int x = rect.x + nAt(rect.nWidth);
        painter.FillRect(x, rect.y + rect.nHeight, 1, 4, kPlotFrame);
        painter.Text(x, rect.y + rect.nHeight + 7, strLevel, kPlotInk, kLabelSize,
                     TextAnchor::Middle);
        if (bVertical)
        {
            const int y = rect.y + rect.nHeight - 1 - nAt(rect.nHeight);
            painter.FillRect(rect.x - 4, y, 4, 1, kPlotFrame);
            painter.Text(rect.x - 6, y - kLabelMiddle, strLevel, kPlotInk, kLabelSize,
                         TextAnchor::End);
        }
    }
}

std::vector<std::uint64_t> AxisTicks(std::uint64_t nMost)
{
    std::uint64_t nStep = 1;
    for (std::uint64_t nPower = 1; nStep * 5 < nMost; nPower *= 10)
        for (const std::uint64_t nFactor : {1, 2, 5})
            if (nStep * 5 < nMost)
                nStep = nFactor * nPower;
    std::vector<std::uint64_t> ticks;
    for (std::uint64_t nTick = 0; nTick <= nMost; nTick += nStep)
        ticks.push_back(nTick);
    return ticks;
}

PlotRect HistogramPlotBars(int nWidth, int nHeight)
{
    // As the metrics figure's panels: the count labels right-aligned 6
    // units left of the bars, the level labels 7 under them; half a label
    // above the top tick and beyond the last level's.
    constexpr int kLeft = 44, kTop = 8, kRight = 12, kBottom = 26;
    return {kLeft, kTop, std::max(0, nWidth - kLeft - kRight),
            std::max(0, nHeight - kTop - kBottom)};
}

PlotCanvas DrawHistogramPlot(const LevelHistogram& counts, int nWidth, int nHeight)
{
    PlotCanvas canvas(nWidth, nHeight, kPlotPaper);
    const PlotRect bars = HistogramPlotBars(nWidth, nHeight);
    canvas.FrameRect(bars.x - 1, bars.y - 1, bars.nWidth + 2, bars.nHeight + 2, kPlotFrame);
    PaintHistogramBars(canvas, bars, counts, kPlotInk, true);
    PaintCountAxis(canvas, bars, counts);
    PaintLevelAxes(canvas, bars, false);
    return canvas;
}
