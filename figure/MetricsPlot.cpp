// SPDX-License-Identifier: MIT
#include "figure/MetricsPlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cipher/KeyText.h"
#include "figure/HistogramPlot.h"
#include "figure/PlotPalette.h"
#include "figure/SvgPainter.h"
#include "measure/FigureText.h"

namespace
{
constexpr int kSide = 256;        // one unit of the plot area per level
constexpr int kMarginLeft = 44;   // room for the count labels
constexpr int kMarginTop = 44;    // the panel's title and axes
constexpr int kMarginBottom = 28; // the level labels
constexpr int kMarginRight = 16;
constexpr int kRowTitle = 30; // the row's title above its panels
constexpr int kPanelWidth = kMarginLeft + kSide + kMarginRight;
constexpr int kPanelHeight = kRowTitle + kMarginTop + kSide + kMarginBottom;
constexpr int kColumns = 5;      // histogram, three scatter plots, local entropy
constexpr int kHeader = 46;      // the images' files and the key
constexpr int kDiffHeight = 126; // NPCR and UACI under the rows
constexpr int kWidth = kColumns * kPanelWidth;
constexpr int kHeight = kHeader + 2 * kPanelHeight + kDiffHeight;

void Histogram(PlotPainter& painter, PlotArea area, const ImageFigures& figures)
{
    // The highest bar stops a unit under the top of the area, where the tick
    // of its count lies.
    const PlotRect bars{area.x, area.y + 1, kSide, kSide - 1};
    PaintHistogramBars(painter, bars, figures.histogram, kPlotBar);
    PaintCountAxis(painter, bars, figures.histogram);
    PaintLevelAxes(painter, {area.x, area.y, kSide, kSide}, false);
}

void Scatter(PlotPainter& painter, PlotArea area, const GreyImage& image, Adjacency direction)
{
    std::vector<std::uint32_t> counts(std::size_t{kSide} * kSide);
    ForEachAdjacentPair(image, direction,
                        [&](BYTE a, BYTE b) { ++counts[std::size_t{b} * kSide + a]; });
    const std::uint32_t nMost = *std::max_element(counts.begin(), counts.end());
    // Shade by the logarithm of the count, so that one pair still shows and
    // the densest cell is the full colour; in 16 steps, so that neighbouring
    // cells of one shade make one rectangle.
    const double dScale = nMost > 0 ? 1.0 / std::log1p(static_cast<double>(nMost)) : 0.0;
    for (int b = 0; b < kSide; ++b)
        for (int a = 0; a < kSide; ++a)
        {
            const std::uint32_t nCount = counts[static_cast<std::size_t>(b) * kSide + a];
            if (nCount == 0)
                continue;
            const double dStep =
                std::round(15.0 * std::log1p(static_cast<double>(nCount)) * dScale) / 15.0;
            const double t = 0.25 + 0.75 * dStep;
            auto mix = [t](BYTE ink)
            { return static_cast<BYTE>(std::lround(255 - t * (255 - ink))); };
            painter.FillRect(area.x + a, area.y + kSide - 1 - b, 1, 1,
                             {mix(kPlotPoint.r), mix(kPlotPoint.g), mix(kPlotPoint.b)});
        }
    PaintLevelAxes(painter, {area.x, area.y, kSide, kSide}, true);
}

// The mean block entropy as a bar from 0 to 8 bits, the lowest and highest
// block as a whisker, and the entropy of random bytes as a dashed line.
void LocalEntropy(PlotPainter& painter, PlotArea area, const ImageFigures& figures)
{
    auto y = [area](double dBits)
    { return area.y + kSide - 1 - static_cast<int>(std::lround(dBits * (kSide - 1) / 8.0)); };
    for (const int nBits : {0, 2, 4, 6, 8})
    {
        painter.FillRect(area.x - 4, y(nBits), 4, 1, kPlotFrame);
        painter.Text(area.x - 6, y(nBits) - kLabelMiddle, std::to_string(nBits), kPlotInk,
                     kLabelSize, TextAnchor::End);
    }
    const double dIdeal = ExpectedBlockEntropy(kLocalEntropySide * kLocalEntropySide);
    for (int x = 0; x < kSide; x += 10)
        painter.FillRect(area.x + x, y(dIdeal), 6, 1, kPlotPoint);
    painter.Text(area.x + kSide - 4, y(dIdeal) + 4, "random " + FormatFixed(dIdeal, 4), kPlotPoint,
                 kLabelSize, TextAnchor::End);
    if (!figures.localEntropy)
    {
        painter.Text(area.x + kSide / 2, area.y + kSide / 2, "smaller than one block", kPlotInk,
                     kLabelSize, TextAnchor::Middle);
        return;
    }
    const LocalEntropyResult& local = *figures.localEntropy;
    // The bar stands left, clear of the label of the blocks' range and of
    // the random bytes' line's label.
    const int xBar = area.x + 40;
    painter.FillRect(xBar, y(local.dMean), 64, area.y + kSide - y(local.dMean), kPlotBar);
    painter.FillRect(xBar + 31, y(local.dHighest), 2, y(local.dLowest) - y(local.dHighest) + 1,
                     kPlotInk);
    painter.FillRect(xBar + 24, y(local.dHighest), 16, 1, kPlotInk);
    painter.FillRect(xBar + 24, y(local.dLowest), 16, 1, kPlotInk);
    painter.Text(area.x + 120, area.y + 24,
                 "blocks " + FormatFixed(local.dLowest, 2) + " .. " +
                     FormatFixed(local.dHighest, 2),
                 kPlotInk);
}

std::string CorrelationTitle(Adjacency direction, const std::optional<double>& correlation)
{
    std::string strTitle = AdjacencyName(direction);
    strTitle += correlation ? "  R = " + FormatFixed(*correlation, 4) : "  R: NONE";
    return strTitle;
}

void Row(PlotPainter& painter, int nRow, const PlottedImage& plotted)
{
    const int yRow = kHeader + nRow * kPanelHeight;
    painter.Text(10, yRow + 8,
                 plotted.strLabel + " image, " + std::to_string(plotted.image.nWidth) + " x " +
                     std::to_string(plotted.image.nHeight),
                 kPlotInk, kTitleSize);
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
    {
        const PlotArea area = MetricsPlotArea(nRow, nColumn);
        painter.FrameRect(area.x - 1, area.y - 1, kSide + 2, kSide + 2, kPlotFrame);
        std::string strTitle, strAxes;
        if (nColumn == 0)
        {
            Histogram(painter, area, plotted.figures);
            strTitle = "histogram  H = " + FormatFixed(plotted.figures.dEntropy, 4);
            strAxes = "x: level, y: pixels";
            if (const HistogramScale scale = ScaleHistogram(plotted.figures.histogram);
                scale.brokenLevel)
                strAxes += "; bar of " + std::to_string(*scale.brokenLevel) + " broken";
        }
        else if (nColumn == kColumns - 1)
        {
            LocalEntropy(painter, area, plotted.figures);
            const auto& local = plotted.figures.localEntropy;
            strTitle = "local entropy  " + (local ? FormatFixed(local->dMean, 4) : "none");
            strAxes = std::to_string(kLocalEntropyBlocks) + " blocks of " +
                      std::to_string(kLocalEntropySide) + " x " +
                      std::to_string(kLocalEntropySide) + ", bits";
        }
        else
        {
            const Adjacency direction = kAdjacencies[nColumn - 1];
            Scatter(painter, area, plotted.image, direction);
            strTitle = CorrelationTitle(direction, plotted.figures.correlation[nColumn - 1]);
            strAxes = "x: pixel, y: its neighbour";
        }
        painter.Text(area.x, area.y - 38, strTitle, kPlotInk);
        painter.Text(area.x, area.y - 20, strAxes, kPlotFrame);
    }
}

// One measure as a bar on a scale of 0 to 100 %, with where it passes.
void PercentBar(PlotPainter& painter, int x, int y, int nWidth, const std::string& strName,
                double dValue, double dPassFrom, double dPassTo, bool bPasses)
{
    auto at = [x, nWidth](double dPercent) {
        return x + static_cast<int>(std::lround(std::clamp(dPercent, 0.0, 100.0) * nWidth / 100.0));
    };
    painter.Text(x - 10, y + 8 - kLabelMiddle, strName, kPlotInk, kLabelSize, TextAnchor::End);
    painter.FillRect(at(dPassFrom), y - 3, std::max(at(dPassTo) - at(dPassFrom), 2), 22, kPlotBand);
    painter.FillRect(x, y, std::max(at(dValue) - x, 1), 16, kPlotBar);
    painter.FrameRect(x - 1, y - 1, nWidth + 2, 18, kPlotFrame);
    painter.Text(x + nWidth + 10, y + 8 - kLabelMiddle,
                 FormatFixed(dValue, 4) + " %  " + (bPasses ? "pass" : "fail"), kPlotInk);
}

void Differential(PlotPainter& painter, const MetricsNotes& notes)
{
    const int y0 = kHeader + 2 * kPanelHeight;
    painter.Text(10, y0 + 6, "NPCR and UACI at the 0.05 level", kPlotInk, kTitleSize);
    if (!notes.change)
    {
        painter.Text(10, y0 + 30, "none: the plain image could not be encrypted with the key",
                     kPlotInk);
        return;
    }
    const OnePixelChange& change = *notes.change;
    painter.Text(10, y0 + 30,
                 "the cipher images of the plain image and of a copy with pixel (" +
                     std::to_string(change.x) + ", " + std::to_string(change.y) +
                     ") from the top left changed, green where a good cipher falls",
                 kPlotFrame);
    const int x = 90, nWidth = kWidth - x - 220;
    PercentBar(painter, x, y0 + 50, nWidth, "NPCR", change.measures.dNpcr, change.critical.dNpcr,
               100.0, change.bNpcrPasses);
    PercentBar(painter, x, y0 + 80, nWidth, "UACI", change.measures.dUaci, change.critical.dUaciLow,
               change.critical.dUaciHigh, change.bUaciPasses);
    for (int nPercent = 0; nPercent <= 100; nPercent += 10)
    {
        const int xTick = x + nPercent * nWidth / 100;
        painter.FillRect(xTick, y0 + 97, 1, 4, kPlotFrame);
        painter.Text(xTick, y0 + 104, std::to_string(nPercent) + " %", kPlotInk, kLabelSize,
                     TextAnchor::Middle);
    }
}
} // namespace

std::string MetricsKeyNote(const FullKey& key, bool bGiven)
{
    return KeyText(key, KeyLanguage::English) + (bGiven ? " (given)" : " (drawn at random)");
}

int MetricsPlotWidth()
{
    return kWidth;
}

int MetricsPlotHeight()
{
    return kHeight;
}

PlotArea MetricsPlotArea(int nRow, int nColumn)
{
    return {nColumn * kPanelWidth + kMarginLeft,
            kHeader + nRow * kPanelHeight + kRowTitle + kMarginTop};
}

void PaintMetricsPlot(PlotPainter& painter, const PlottedImage& plain, const PlottedImage& cipher,
                      const MetricsNotes& notes)
{
    painter.FillRect(0, 0, kWidth, kHeight, kPlotPaper);
    painter.Text(10, 6,
                 "plain image: " + notes.strPlainFile + "    cipher image: " + notes.strCipherFile,
                 kPlotInk);
    painter.Text(10, 26, "key of NPCR and UACI: " + notes.strKey, kPlotInk);
    Row(painter, 0, plain);
    Row(painter, 1, cipher);
    Differential(painter, notes);
}

PlotCanvas DrawMetricsPlot(const PlottedImage& plain, const PlottedImage& cipher,
                           const MetricsNotes& notes, int nUnit)
{
    PlotCanvas canvas(kWidth, kHeight, kPlotPaper, nUnit);
    PaintMetricsPlot(canvas, plain, cipher, notes);
    return canvas;
}

std::string MetricsSvg(const PlottedImage& plain, const PlottedImage& cipher,
                       const MetricsNotes& notes)
{
    SvgPainter svg(kWidth, kHeight, kMetricsFigureUnit);
    PaintMetricsPlot(svg, plain, cipher, notes);
    return svg.Document();
}
