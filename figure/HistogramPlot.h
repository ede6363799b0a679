// SPDX-License-Identifier: MIT
// Histograms of the 256 levels: the bars and their axes, which the metrics
// figure draws in its panels, and the framed picture of the window's
// analysis report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figure/PlotCanvas.h"
#include "measure/CipherMetrics.h"

// The count axis of a histogram. When one level holds more than half the
// counts, its bar alone would fill the height and flatten the rest: the axis
// then runs to the next largest count, and that level's bar is drawn broken,
// with its share written beside its top.
struct HistogramScale
{
    std::uint64_t nAxisMost = 0;    // the count the top of the bars stands for
    std::optional<int> brokenLevel; // the level whose bar is broken
    double dBrokenShare = 0.0;      // its share of all counts, in per cent
};
HistogramScale ScaleHistogram(const LevelHistogram& counts);

// The broken bar's label: "63.8 %".
std::string BrokenShareText(const HistogramScale& scale);

// A line that says which bar is broken, for the figure's readers:
// "histogram: level 255 holds 63.8 % of the pixels; its bar is broken and the
// axis runs to the next largest count, 1234". Empty when none is.
std::string BrokenBarNote(const HistogramScale& scale);

// The bars stand on the bottom of rect, the axis's top count (see
// ScaleHistogram) reaching its top.
// Each column covers the levels under it and shows the largest of their
// counts (one level a column when rect is 256 units wide). With
// bEveryCountShows a level with any count shows at least one unit, however
// small its share.
void PaintHistogramBars(PlotPainter& painter, PlotRect rect, const LevelHistogram& counts,
                        PlotColour colour, bool bEveryCountShows = false);

// Ticks and their labels left of the bars that PaintHistogramBars draws in
// rect, on their scale (ScaleHistogram): each tick on the row just above the top of a bar of
// its count.
void PaintCountAxis(PlotPainter& painter, PlotRect rect, const LevelHistogram& counts);

// Ticks and labels of the levels 0, 64, 128, 192 and 255 under the bars that
// PaintHistogramBars draws in rect, each under the middle of its level's
// column; with bVertical also left of rect, from the bottom up (the levels
// of a scatter plot's other axis).
void PaintLevelAxes(PlotPainter& painter, PlotRect rect, bool bVertical);

// Ticks of an axis from 0 to nMost: 0 and every multiple of a round step
// (1, 2 or 5 times a power of ten) up to nMost, at most about five.
std::vector<std::uint64_t> AxisTicks(std::uint64_t nMost);

// Where the report's histogram of nWidth x nHeight pixels puts its bars:
// room left of them for the count labels and under them for the levels.
PlotRect HistogramPlotBars(int nWidth, int nHeight);

// The report's histogram, nWidth x nHeight pixels: on the paper a frame
// round the bars, every level with a count showing, and both axes with
// their ticks and labels.
PlotCanvas DrawHistogramPlot(const LevelHistogram& counts, int nWidth, int nHeight);
