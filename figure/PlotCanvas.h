// SPDX-License-Identifier: MIT
// A picture to draw plots into: RGB pixels, rectangles, points and
// antialiased labels in the plot font, nUnit pixels a plot unit. Everything
// drawn outside the picture is clipped.
#pragma once

#include <string_view>
#include <vector>

#include "figure/PlotPainter.h"

class PlotCanvas : public PlotPainter
{
public:
    // nWidth x nHeight plot units.
    PlotCanvas(int nWidth, int nHeight, PlotColour background, int nUnit = 1);

    // In pixels.
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    PlotColour At(int x, int y) const;
    // Three bytes (red, green, blue) a pixel, rows from the top.
    const std::vector<BYTE>& Rgb() const { return m_rgb; }

    // Drawing is in plot units.
    void FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour) override;
    void Text(int x, int y, std::string_view strText, PlotColour colour, int nSize = kLabelSize,
              TextAnchor anchor = TextAnchor::Start) override;

private:
    int m_nUnit;
    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_rgb;

    void SetPixel(int x, int y, PlotColour colour);
    // colour over the pixel, nCoverage of 255 parts.
    void BlendPixel(int x, int y, PlotColour colour, BYTE nCoverage);
};
