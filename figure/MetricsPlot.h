// SPDX-License-Identifier: MIT
// The picture of the metrics command: a line naming the images and the key;
// for the plain and the cipher image, the histogram, the scatter plots of
// adjacent pixels in three directions and the local entropy; and below them
// NPCR and UACI against their critical values. Drawn in plot units through
// a painter: pixels (PNG) or SVG.
#pragma once

#include <optional>
#include <string>

#include "cipher/CipherKey.h"
#include "figure/PlotCanvas.h"
#include "measure/CipherMetrics.h"
#include "measure/GreyImage.h"
#include "measure/OnePixelChange.h"

struct PlottedImage
{
    std::string strLabel; // "plain", "cipher"
    const GreyImage& image;
    const ImageFigures& figures;
};

// What the picture says besides the images' own figures.
struct MetricsNotes
{
    std::string strPlainFile;
    std::string strCipherFile;
    std::string strKey; // the key NPCR and UACI were measured with, in words
    std::optional<OnePixelChange> change;
};

// Figures are drawn two pixels a plot unit, so that their labels are 14
// pixels tall: readable on a projector.
inline constexpr int kMetricsFigureUnit = 2;

// The notes' key: the key in words, and whether it was given or drawn at random.
std::string MetricsKeyNote(const FullKey& key, bool bGiven);

// The picture's size in plot units.
int MetricsPlotWidth();
int MetricsPlotHeight();

void PaintMetricsPlot(PlotPainter& painter, const PlottedImage& plain, const PlottedImage& cipher,
                      const MetricsNotes& notes);

// The picture in pixels, nUnit pixels a plot unit.
PlotCanvas DrawMetricsPlot(const PlottedImage& plain, const PlottedImage& cipher,
                           const MetricsNotes& notes = {}, int nUnit = 1);

// The picture as an SVG document, kMetricsFigureUnit pixels a unit.
std::string MetricsSvg(const PlottedImage& plain, const PlottedImage& cipher,
                       const MetricsNotes& notes);

// Where panel nColumn of row nRow puts its 256 x 256 plot area, in plot units.
struct PlotArea
{
    int x = 0;
    int y = 0;
};
PlotArea MetricsPlotArea(int nRow, int nColumn);
