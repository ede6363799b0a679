// SPDX-License-Identifier: MIT
// The report's histogram: bars in proportion to the counts, inside the
// frame, a column showing the largest count of its levels, and every level
// with a count showing; the count axis's ticks; and a canvas as the 24-bit
// image the window shows.
#include <gtest/gtest.h>

#include "figure/CanvasDib.h"
#include "figure/HistogramPlot.h"
#include "figure/PlotPalette.h"
#include "image/Dib.h"

namespace
{
// How many rows a bar of column x rises above the bottom of the frame.
int BarHeight(const PlotCanvas& plot, int x)
{
    int n = 0;
    for (int y = plot.Height() - 2; y >= 1 && plot.At(x, y) == kPlotInk; --y)
        ++n;
    return n;
}

bool FrameOnly(const PlotCanvas& plot, int x, int y)
{
    const bool bBorder = x == 0 || y == 0 || x == plot.Width() - 1 || y == plot.Height() - 1;
    return plot.At(x, y) == (bBorder ? kPlotFrame : kPlotPaper);
}
} // namespace

TEST(HistogramPlot, BarsStandInTheFrameInProportionToTheCounts)
{
    LevelHistogram counts{};
    counts[0] = 1000; // the highest: the whole inside height
    counts[128] = 500;
    counts[2] = 100;
    counts[3] = 250; // shares a column with level 2: the larger shows
    counts[255] = 1; // tiny, but shown
    const PlotCanvas plot = DrawHistogramPlot(counts, 130, 52); // 128 columns of two levels each
    ASSERT_EQ(plot.Width(), 130);
    ASSERT_EQ(plot.Height(), 52);
    const struct
    {
        int nColumn, nHeight;
    } bars[] = {{0, 50}, {64, 25}, {1, 13}, {127, 1}, {2, 0}, {126, 0}};
    for (const auto& bar : bars)
        EXPECT_EQ(BarHeight(plot, 1 + bar.nColumn), bar.nHeight) << bar.nColumn;
    for (int x = 0; x < plot.Width(); ++x)
    {
        EXPECT_EQ(plot.At(x, 0), kPlotFrame) << x;
        EXPECT_EQ(plot.At(x, 51), kPlotFrame) << x;
    }
    EXPECT_EQ(plot.At(0, 30), kPlotFrame);
    EXPECT_EQ(plot.At(129, 30), kPlotFrame);

    // No counts: the frame alone.
    const PlotCanvas empty = DrawHistogramPlot(LevelHistogram{}, 12, 8);
    for (int y = 0; y < empty.Height(); ++y)
        for (int x = 0; x < empty.Width(); ++x)
            EXPECT_TRUE(FrameOnly(empty, x, y)) << x << ", " << y;
}

TEST(HistogramPlot, AxisTicksAreRoundAndFew)
{
    const struct
    {
        std::uint64_t nMost;
        std::vector<std::uint64_t> ticks;
    } cases[] = {
        {0, {0}},
        {5, {0, 1, 2, 3, 4, 5}},
        {865, {0, 200, 400, 600, 800}},
        {1000, {0, 200, 400, 600, 800, 1000}},
        {65536, {0, 20000, 40000, 60000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisTicks(c.nMost), c.ticks) << c.nMost;
}

TEST(HistogramPlot, ACanvasBecomesA24BitImageBottomRowFirst)
{
    PlotCanvas canvas(3, 2, kPlotPaper);
    canvas.FillRect(0, 0, 1, 1, {10, 20, 30}); // top left
    canvas.FillRect(2, 1, 1, 1, {40, 50, 60}); // bottom right
    CDib dib;
    ASSERT_TRUE(CanvasToDib(canvas, dib));
    ASSERT_EQ(dib.m_nBitCount, 24);
    ASSERT_EQ(dib.m_nWidth, 3);
    ASSERT_EQ(dib.m_nHeight, 2);
    const BYTE* lpBottom = dib.m_lpBits;
    const BYTE* lpTop = dib.m_lpBits + dib.m_nRowBytes;
    EXPECT_EQ((std::array<BYTE, 3>{lpTop[0], lpTop[1], lpTop[2]}),
              (std::array<BYTE, 3>{30, 20, 10}));
    EXPECT_EQ((std::array<BYTE, 3>{lpBottom[6], lpBottom[7], lpBottom[8]}),
              (std::array<BYTE, 3>{60, 50, 40}));
    EXPECT_EQ(lpBottom[0], 255);

    EXPECT_FALSE(CanvasToDib(PlotCanvas(0, 5, kPlotPaper), dib));
}
