// SPDX-License-Identifier: MIT
// The report's histogram: bars in proportion to the counts, inside the
// frame, a column showing the largest count of its levels, and every level
// with a count showing, with both axes; the count axis's ticks; and a canvas
// as the 24-bit image the window shows.
#include <gtest/gtest.h>

#include "figure/CanvasDib.h"
#include "figure/HistogramPlot.h"
#include "figure/PlotPalette.h"
#include "image/Dib.h"

namespace
{
// How many rows a bar of column x of the bars rises above their bottom.
int BarHeight(const PlotCanvas& plot, PlotRect bars, int x)
{
    int n = 0;
    for (int y = bars.y + bars.nHeight - 1; y >= bars.y && plot.At(bars.x + x, y) == kPlotInk; --y)
        ++n;
    return n;
}

// Whether anything but paper lies in the rectangle (a label there).
bool Inked(const PlotCanvas& plot, int x, int y, int nWidth, int nHeight)
{
    for (int j = y; j < y + nHeight; ++j)
        for (int i = x; i < x + nWidth; ++i)
            if (plot.At(i, j) != kPlotPaper)
                return true;
    return false;
}
} // namespace

TEST(HistogramPlot, BarsStandInTheFrameInProportionToTheCountsWithAxes)
{
    LevelHistogram counts{};
    counts[0] = 1000; // the highest: the whole height of the bars
    counts[128] = 500;
    counts[2] = 100;
    counts[3] = 250;   // shares a column with level 2: the larger shows
    counts[255] = 1;   // tiny, but shown
    counts[192] = 150; // so that level 0 holds no more than half
    const PlotRect bars = HistogramPlotBars(184, 138);
    ASSERT_EQ(bars.nWidth, 128); // 128 columns of two levels each
    ASSERT_EQ(bars.nHeight, 104);
    const PlotCanvas plot = DrawHistogramPlot(counts, 184, 138);
    ASSERT_EQ(plot.Width(), 184);
    ASSERT_EQ(plot.Height(), 138);
    const struct
    {
        int nColumn, nHeight;
    } heights[] = {{0, 104}, {64, 52}, {1, 26}, {127, 1}, {2, 0}, {126, 0}};
    for (const auto& bar : heights)
        EXPECT_EQ(BarHeight(plot, bars, bar.nColumn), bar.nHeight) << bar.nColumn;
    // The frame round the bars.
    for (int x = bars.x - 1; x <= bars.x + bars.nWidth; ++x)
    {
        EXPECT_EQ(plot.At(x, bars.y - 1), kPlotFrame) << x;
        EXPECT_EQ(plot.At(x, bars.y + bars.nHeight), kPlotFrame) << x;
    }
    for (int y = bars.y - 1; y <= bars.y + bars.nHeight; ++y)
    {
        EXPECT_EQ(plot.At(bars.x - 1, y), kPlotFrame) << y;
        EXPECT_EQ(plot.At(bars.x + bars.nWidth, y), kPlotFrame) << y;
    }
    // A tick under each of the levels 0, 64, 128, 192 and 255, its label
    // under it, and the counts' labels left of the bars.
    const int yTick = bars.y + bars.nHeight + 2;
    for (const int nColumn : {0, 32, 64, 96, 127})
    {
        EXPECT_EQ(plot.At(bars.x + nColumn, yTick), kPlotFrame) << nColumn;
        EXPECT_EQ(plot.At(bars.x + nColumn + 3, yTick), kPlotPaper) << nColumn;
        EXPECT_TRUE(Inked(plot, bars.x + nColumn - 2, yTick + 6, 5, 10)) << nColumn;
    }
    EXPECT_TRUE(Inked(plot, 0, bars.y + bars.nHeight - 8, bars.x - 6, 10)); // 0
    EXPECT_TRUE(Inked(plot, 0, bars.y - 8, bars.x - 6, 10));                // 1000

    // No counts: no bars.
    const PlotCanvas empty = DrawHistogramPlot(LevelHistogram{}, 184, 138);
    for (int x = 0; x < bars.nWidth; ++x)
        EXPECT_EQ(BarHeight(empty, bars, x), 0) << x;
}

TEST(HistogramPlot, ALevelWithMoreThanHalfTheCountsIsBrokenAndTheRestShow)
{
    // A photo on white paper: 63.8 % of the bytes 0xFF.
    LevelHistogram paper{};
    paper[255] = 638;
    paper[0] = 100;
    paper[128] = 200; // the next largest: the top of the axis
    paper[64] = 62;
    const HistogramScale scale = ScaleHistogram(paper);
    ASSERT_EQ(scale.brokenLevel, 255);
    EXPECT_EQ(scale.nAxisMost, 200u);
    EXPECT_EQ(BrokenShareText(scale), "63.8 %");
    EXPECT_NE(BrokenBarNote(scale).find("level 255 holds 63.8 %"), std::string::npos);

    const PlotRect bars = HistogramPlotBars(300, 138); // one column a level
    ASSERT_EQ(bars.nWidth, 256 - 12);
    const PlotCanvas plot = DrawHistogramPlot(paper, 300, 138);
    // The other bars on the finer axis, no longer flat.
    EXPECT_EQ(BarHeight(plot, bars, 0), 52);
    EXPECT_GE(BarHeight(plot, bars, bars.nWidth / 2), bars.nHeight - 1);
    EXPECT_EQ(BarHeight(plot, bars, bars.nWidth / 4), 32);
    // The broken bar: whole below its gap, paper in the gap, ink above it,
    // and its share written left of it.
    const int xBroken = bars.x + bars.nWidth - 1;
    EXPECT_LT(BarHeight(plot, bars, bars.nWidth - 1), bars.nHeight);
    EXPECT_GT(BarHeight(plot, bars, bars.nWidth - 1), bars.nHeight - 12);
    EXPECT_EQ(plot.At(xBroken, bars.y + 1), kPlotInk);
    EXPECT_TRUE(Inked(plot, bars.x + bars.nWidth - 60, bars.y + 2, 55, 10));

    // Half or less, or nothing else to show: the axis runs to the highest count.
    LevelHistogram half{};
    half[255] = 500;
    half[3] = 500;
    LevelHistogram alone{};
    alone[255] = 7;
    for (const LevelHistogram& counts : {half, alone, LevelHistogram{}})
    {
        const HistogramScale plain = ScaleHistogram(counts);
        EXPECT_FALSE(plain.brokenLevel);
        EXPECT_EQ(plain.nAxisMost, *std::max_element(counts.begin(), counts.end()));
        EXPECT_EQ(BrokenBarNote(plain), "");
    }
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
