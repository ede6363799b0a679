// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/metrics/MetricsTestImages.h"
#include "figure/MetricsPlot.h"
#include "figure/SvgPainter.h"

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

TEST(SvgPainter, TextIsXmlAndCellsOfARowMerge)
{
    const std::pair<std::string, std::string> texts[] = {
        {"a<b & \"c\">", "a&lt;b &amp; &quot;c&quot;&gt;"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE5\xAF\x86",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE5\xAF\x86"},
        {"bad\xFF\xC0\x80 cut\xE5\xAF", "bad??? cut??"},
        {"tab\there\n", "tab?here?"},
    };
    for (const auto& [strIn, strOut] : texts)
        EXPECT_EQ(XmlText(strIn), strOut) << strIn;

    SvgPainter svg(10, 4, 2);
    for (int x = 0; x < 3; ++x)
        svg.FillRect(x, 1, 1, 1, {1, 2, 3});
    svg.FillRect(5, 1, 1, 1, {1, 2, 3});
    svg.Text(9, 0, "<end>", {}, kTitleSize, TextAnchor::End);
    const std::string strSvg = svg.Document();
    EXPECT_NE(strSvg.find("width=\"20\" height=\"8\" viewBox=\"0 0 10 4\""), std::string::npos);
    EXPECT_NE(strSvg.find("fill=\"#010203\" d=\"M0 1h3v1h-3zm5 0h1v1h-1z\""), std::string::npos)
        << strSvg;
    EXPECT_NE(strSvg.find(
                  "<text x=\"9\" y=\"15\" font-size=\"20\" text-anchor=\"end\">&lt;end&gt;</text>"),
              std::string::npos)
        << strSvg;
}
