// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cli/MetricsPlot.h"
#include "cli/PlotFont.h"
#include "core/metrics/MetricsTestImages.h"

namespace
{
constexpr PlotColour kWhite{255, 255, 255};
} // namespace

// A checkerboard of 0 and 255: two histogram bars, and its neighbours pair
// 0 with 255 left and down, 0 with 0 diagonally. Level a of the pixel runs
// right, level b of its neighbour up, one plot pixel per level.
TEST(MetricsPlot, CheckerboardPanelsShowWhereThePairsFall)
{
    const GreyImage checker = CheckerImage(32, 32);
    const ImageFigures figures = MeasureImage(checker);
    const PlotCanvas plot =
        DrawMetricsPlot({"plain", checker, figures}, {"cipher", checker, figures});

    auto inked = [&](int nRow, int nColumn, int a, int b)
    {
        const PlotArea area = MetricsPlotArea(nRow, nColumn);
        return plot.At(area.x + a, area.y + 255 - b) != kWhite;
    };
    for (const int nRow : {0, 1})
    {
        // The histogram: both bars full height, nothing between them.
        EXPECT_TRUE(inked(nRow, 0, 0, 0));
        EXPECT_TRUE(inked(nRow, 0, 0, 254));
        EXPECT_TRUE(inked(nRow, 0, 255, 254));
        EXPECT_FALSE(inked(nRow, 0, 128, 0));
        // Horizontal and vertical neighbours: (0, 255) and (255, 0) only.
        for (const int nColumn : {1, 2})
        {
            EXPECT_TRUE(inked(nRow, nColumn, 0, 255)) << nColumn;
            EXPECT_TRUE(inked(nRow, nColumn, 255, 0)) << nColumn;
            EXPECT_FALSE(inked(nRow, nColumn, 0, 0)) << nColumn;
            EXPECT_FALSE(inked(nRow, nColumn, 255, 255)) << nColumn;
        }
        // Diagonal neighbours: (0, 0) and (255, 255) only.
        EXPECT_TRUE(inked(nRow, 3, 0, 0));
        EXPECT_TRUE(inked(nRow, 3, 255, 255));
        EXPECT_FALSE(inked(nRow, 3, 0, 255));
    }
}

TEST(MetricsPlot, TextIsDrawnFromTheFontAndClipped)
{
    PlotCanvas canvas(20, 10, kWhite);
    canvas.Text(0, 0, "1", {0, 0, 0});
    // '1': the top row has its one pixel in the middle column.
    EXPECT_EQ(canvas.At(2, 0), (PlotColour{0, 0, 0}));
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    // Small letters are drawn as capitals, and drawing off the edges is harmless.
    EXPECT_EQ(GlyphRows('a'), GlyphRows('A'));
    canvas.Text(-3, 7, "X?", {0, 0, 0}, 3);
    canvas.FillRect(15, 5, 100, 100, {1, 2, 3});
    EXPECT_EQ(canvas.At(19, 9), (PlotColour{1, 2, 3}));
    EXPECT_EQ(PlotCanvas::TextWidth("AB"), 11);
}
