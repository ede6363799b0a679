// SPDX-License-Identifier: MIT
// The picture of the metrics command: for the plain and the cipher image, the
// histogram and the scatter plots of adjacent pixels in three directions.
#pragma once

#include <string>

#include "cli/PlotCanvas.h"
#include "measure/CipherMetrics.h"
#include "measure/GreyImage.h"

struct PlottedImage
{
    std::string strLabel; // "plain", "cipher"
    const GreyImage& image;
    const ImageFigures& figures;
};

// Two rows (the plain image above the cipher image) of four panels: the
// histogram, then horizontal, vertical and diagonal neighbours, one level on
// each axis, darker where more pairs fall.
PlotCanvas DrawMetricsPlot(const PlottedImage& plain, const PlottedImage& cipher);

// Where panel nColumn of row nRow puts its 256 x 256 plot area.
struct PlotArea
{
    int x = 0;
    int y = 0;
};
PlotArea MetricsPlotArea(int nRow, int nColumn);
