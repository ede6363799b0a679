// SPDX-License-Identifier: MIT
#include "cli/MetricsPlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/FigureText.h"

namespace
{
constexpr int kSide = 256;        // one pixel of the plot area per level
constexpr int kMarginLeft = 44;   // room for the count labels
constexpr int kMarginTop = 40;    // the panel's title
constexpr int kMarginBottom = 28; // the level labels
constexpr int kMarginRight = 16;
constexpr int kRowTitle = 22; // the row's title above its panels
constexpr int kPanelWidth = kMarginLeft + kSide + kMarginRight;
constexpr int kPanelHeight = kRowTitle + kMarginTop + kSide + kMarginBottom;

constexpr PlotColour kWhite{255, 255, 255};
constexpr PlotColour kInk{30, 30, 30};
constexpr PlotColour kFrame{150, 150, 150};
constexpr PlotColour kBar{40, 80, 160};
constexpr PlotColour kPoint{160, 30, 30};

void LevelAxis(PlotCanvas& canvas, PlotArea area, bool bVertical)
{
    for (const int nLevel : {0, 64, 128, 192, 255})
    {
        const std::string strLevel = std::to_string(nLevel);
        canvas.FillRect(area.x + nLevel, area.y + kSide, 1, 4, kFrame);
        canvas.Text(area.x + nLevel - PlotCanvas::TextWidth(strLevel) / 2, area.y + kSide + 7,
                    strLevel, kInk);
        if (bVertical)
        {
            canvas.FillRect(area.x - 4, area.y + kSide - 1 - nLevel, 4, 1, kFrame);
            canvas.Text(area.x - 6 - PlotCanvas::TextWidth(strLevel),
                        area.y + kSide - 1 - nLevel - 3, strLevel, kInk);
        }
    }
}

void Histogram(PlotCanvas& canvas, PlotArea area, const ImageFigures& figures)
{
    const std::uint64_t nMost =
        *std::max_element(figures.histogram.begin(), figures.histogram.end());
    for (int nLevel = 0; nLevel < kSide; ++nLevel)
    {
        const std::uint64_t nCount = figures.histogram[static_cast<std::size_t>(nLevel)];
        const int nBar =
            nMost == 0 ? 0
                       : static_cast<int>(std::lround(static_cast<double>(nCount) * (kSide - 1) /
                                                      static_cast<double>(nMost)));
        canvas.FillRect(area.x + nLevel, area.y + kSide - nBar, 1, nBar, kBar);
    }
    const std::string strMost = std::to_string(nMost);
    canvas.Text(area.x - 6 - PlotCanvas::TextWidth(strMost), area.y - 3, strMost, kInk);
    canvas.Text(area.x - 6 - PlotCanvas::TextWidth("0"), area.y + kSide - 4, "0", kInk);
    LevelAxis(canvas, area, false);
}

void Scatter(PlotCanvas& canvas, PlotArea area, const GreyImage& image, Adjacency direction)
{
    std::vector<std::uint32_t> counts(kSide * kSide);
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b) { ++counts[std::size_t{b} * kSide + a]; });
    const std::uint32_t nMost = *std::max_element(counts.begin(), counts.end());
    // Shade by the logarithm of the count, so that one pair still shows and
    // the densest cell is the full colour.
    const double dScale = nMost > 0 ? 1.0 / std::log1p(static_cast<double>(nMost)) : 0.0;
    for (int b = 0; b < kSide; ++b)
        for (int a = 0; a < kSide; ++a)
        {
            const std::uint32_t nCount = counts[static_cast<std::size_t>(b) * kSide + a];
            if (nCount == 0)
                continue;
            const double t = 0.25 + 0.75 * std::log1p(static_cast<double>(nCount)) * dScale;
            auto mix = [t](BYTE ink)
            { return static_cast<BYTE>(std::lround(255 - t * (255 - ink))); };
            canvas.Set(area.x + a, area.y + kSide - 1 - b,
                       {mix(kPoint.r), mix(kPoint.g), mix(kPoint.b)});
        }
    LevelAxis(canvas, area, true);
}

std::string CorrelationTitle(Adjacency direction, const std::optional<double>& correlation)
{
    std::string strTitle = AdjacencyName(direction);
    strTitle += correlation ? "  R = " + FormatFixed(*correlation, 4) : "  R: NONE";
    return strTitle;
}

void Row(PlotCanvas& canvas, int nRow, const PlottedImage& plotted)
{
    const int yRow = nRow * kPanelHeight;
    canvas.Text(10, yRow + 8,
                plotted.strLabel + " image, " + std::to_string(plotted.image.nWidth) + " x " +
                    std::to_string(plotted.image.nHeight),
                kInk, 2);
    for (int nColumn = 0; nColumn < 4; ++nColumn)
    {
        const PlotArea area = MetricsPlotArea(nRow, nColumn);
        canvas.FrameRect(area.x - 1, area.y - 1, kSide + 2, kSide + 2, kFrame);
        std::string strTitle;
        if (nColumn == 0)
        {
            Histogram(canvas, area, plotted.figures);
            strTitle = "histogram  H = " + FormatFixed(plotted.figures.dEntropy, 4);
        }
        else
        {
            const Adjacency direction = kAdjacencies[nColumn - 1];
            Scatter(canvas, area, plotted.image, direction);
            strTitle = CorrelationTitle(direction, plotted.figures.correlation[nColumn - 1]);
        }
        canvas.Text(area.x, area.y - 22, strTitle, kInk);
        canvas.Text(area.x, area.y - 11,
                    nColumn == 0 ? "x: level, y: pixels" : "x: pixel, y: its neighbour", kFrame);
    }
}
} // namespace

PlotArea MetricsPlotArea(int nRow, int nColumn)
{
    return {nColumn * kPanelWidth + kMarginLeft, nRow * kPanelHeight + kRowTitle + kMarginTop};
}

PlotCanvas DrawMetricsPlot(const PlottedImage& plain, const PlottedImage& cipher)
{
    PlotCanvas canvas(4 * kPanelWidth, 2 * kPanelHeight, kWhite);
    Row(canvas, 0, plain);
    Row(canvas, 1, cipher);
    return canvas;
}
