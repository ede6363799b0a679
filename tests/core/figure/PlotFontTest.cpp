// SPDX-License-Identifier: MIT
// The figures' labels: set from the built-in font with lower case and
// antialiasing, placed where the painters say, clipped at the canvas's
// edges; every label of the metrics figure inside it and clear of the others;
// the SVG's text large enough to read at the canvas's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/metrics/MetricsTestImages.h"
#include "figure/MetricsPlot.h"
#include "figure/PlotFont.h"
#include "figure/PlotPalette.h"
#include "figure/SvgPainter.h"

namespace
{
constexpr PlotColour kBlack{0, 0, 0};

struct Box
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive; empty when x1 < x0
    bool Empty() const { return x1 < x0; }
};

// The pixels that are not paper, and whether any of them is a shade
// between paper and ink.
Box Inked(const PlotCanvas& canvas, bool* pGrey = nullptr)
{
    Box box;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (const PlotColour c = canvas.At(x, y); c != kPlotPaper)
            {
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                       std::max(box.y1, y)};
                if (pGrey != nullptr && c != kBlack)
                    *pGrey = true;
            }
    return box;
}

PlotCanvas Label(std::string_view strText, TextAnchor anchor = TextAnchor::Start, int x = 10)
{
    PlotCanvas canvas(200, 40, kPlotPaper, 2);
    canvas.Text(x, 10, strText, kBlack, kLabelSize, anchor);
    return canvas;
}

// Records where each label goes, as the font would set it.
class LabelRecorder : public PlotPainter
{
public:
    struct Placed
    {
        std::string strText;
        double x0, y0, x1, y1;
    };
    std::vector<Placed> labels;

    void FillRect(int, int, int, int, PlotColour) override {}
    void Text(int x, int y, std::string_view strText, PlotColour, int nSize,
              TextAnchor anchor) override
    {
        const double dWidth = TextAdvance(strText, nSize);
        const double x0 = anchor == TextAnchor::Start    ? x
                          : anchor == TextAnchor::Middle ? x - dWidth / 2
                                                         : x - dWidth;
        // From above the tallest letters to under the descenders.
        labels.push_back({std::string(strText), x0, y - 0.1 * nSize, x0 + dWidth,
                          y + FontCapHeight() * nSize + 0.25 * nSize});
    }
};
} // namespace

TEST(PlotFont, LabelsAreAntialiasedWithLowerCaseWhereThePainterSaysAndClipped)
{
    // Capitals from y down to the baseline, cap height below, at 2 pixels a unit.
    bool bGrey = false;
    const Box capital = Inked(Label("H"), &bGrey);
    EXPECT_TRUE(bGrey) << "no shade between paper and ink: not antialiased";
    EXPECT_NEAR(capital.y0, 20, 1);
    EXPECT_NEAR(capital.y1 + 1, 20 + FontCapHeight() * 28, 1);
    EXPECT_NEAR(capital.x0, 20, 3);

    // Small letters are their own glyphs, smaller than the capitals.
    const PlotCanvas small = Label("a"), capitalA = Label("A");
    EXPECT_NE(small.Rgb(), capitalA.Rgb());
    EXPECT_GT(Inked(small).y0, Inked(capitalA).y0 + 4);
    // Descenders reach under the baseline.
    EXPECT_GT(Inked(Label("gy")).y1, capital.y1 + 3);

    // The anchors: the label's middle or right end at x.
    const Box start = Inked(Label("level 128")),
              middle = Inked(Label("level 128", TextAnchor::Middle, 100)),
              end = Inked(Label("level 128", TextAnchor::End, 190));
    const double dWidth = TextAdvance("level 128", 28);
    EXPECT_GE(start.x0, 19);
    EXPECT_LE(start.x1, 20 + dWidth);
    EXPECT_GT(start.x1 - start.x0, dWidth - 8);
    EXPECT_NEAR((middle.x0 + middle.x1) / 2.0, 200, 3);
    EXPECT_NEAR(end.x1, 380, 3);

    // Off the edges, characters the font lacks (Chinese) and broken UTF-8
    // draw what fits, the missing characters as a box.
    PlotCanvas canvas(20, 10, kPlotPaper);
    canvas.Text(-3, 7, "Xy", kBlack, 40);
    canvas.Text(15, -2, "x", kBlack, 400, TextAnchor::End);
    EXPECT_FALSE(Inked(Label("\xE5\xAF\x86\xE9\x92\xA5")).Empty());
    EXPECT_FALSE(Inked(Label("bad\xFF\xC0\x80 cut\xE5\xAF")).Empty());
    EXPECT_TRUE(Inked(Label("  ")).Empty());
}

TEST(PlotFont, EveryLabelOfTheMetricsFigureIsInsideItAndClearOfTheOthers)
{
    const GreyImage checker = CheckerImage(32, 32);
    const ImageFigures figures = MeasureImage(checker);
    const PlottedImage plain{"plain", checker, figures}, cipher{"cipher", checker, figures};
    MetricsNotes notes{"vorn-demo/first-plain.bmp", "vorn-demo/first-cipher.bmp",
                       "Alpha=3 Beta=6 x0=151, IEEE double arithmetic (given)", std::nullopt};
    // With NPCR and UACI, and without (the line that says why).
    notes.change = OnePixelChange{};
    notes.change->x = 4000; // the longest numbers of a large picture
    notes.change->y = 3000;
    notes.change->measures.dNpcr = 99.6094;
    for (const bool bChange : {true, false})
    {
        if (!bChange)
            notes.change.reset();
        LabelRecorder recorder;
        PaintMetricsPlot(recorder, plain, cipher, notes);
        const auto& labels = recorder.labels;
        ASSERT_GT(labels.size(), 50u);
        for (std::size_t i = 0; i < labels.size(); ++i)
        {
            const auto& a = labels[i];
            EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= MetricsPlotWidth() &&
                        a.y1 <= MetricsPlotHeight())
                << a.strText;
            for (std::size_t j = i + 1; j < labels.size(); ++j)
            {
                const auto& b = labels[j];
                EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
                    << "\"" << a.strText << "\" overlaps \"" << b.strText << "\"";
            }
        }
    }
}

TEST(PlotFont, TheSvgTextIsAtLeast14UnitsAtTheCanvasWidth)
{
    const GreyImage checker = CheckerImage(32, 32);
    const ImageFigures figures = MeasureImage(checker);
    SvgPainter svg(MetricsPlotWidth(), MetricsPlotHeight(), 2);
    PaintMetricsPlot(svg, {"plain", checker, figures}, {"cipher", checker, figures}, {});
    const std::string strSvg = svg.Document();
    EXPECT_NE(strSvg.find("viewBox=\"0 0 " + std::to_string(MetricsPlotWidth()) + " "),
              std::string::npos);
    int nTexts = 0;
    const std::regex size("font-size=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(strSvg.begin(), strSvg.end(), size);
         it != std::sregex_iterator(); ++it, ++nTexts)
        EXPECT_GE(std::stoi((*it)[1]), 14);
    EXPECT_GT(nTexts, 50);
}
