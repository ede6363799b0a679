// SPDX-License-Identifier: MIT
// A picture to draw plots into: RGB pixels, rectangles, points and the
// labels of the plot font. Everything drawn outside the picture is clipped.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Types.h"

struct PlotColour
{
    BYTE r = 0, g = 0, b = 0;
    bool operator==(const PlotColour&) const = default;
};

class PlotCanvas
{
public:
    PlotCanvas(int nWidth, int nHeight, PlotColour background);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    PlotColour At(int x, int y) const;
    // Three bytes (red, green, blue) a pixel, rows from the top.
    const std::vector<BYTE>& Rgb() const { return m_rgb; }

    void Set(int x, int y, PlotColour colour);
    void FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour);
    void FrameRect(int x, int y, int nWidth, int nHeight, PlotColour colour);
    // Text with its top-left corner at (x, y), each font pixel nScale x nScale.
    void Text(int x, int y, std::string_view strText, PlotColour colour, int nScale = 1);
    static int TextWidth(std::string_view strText, int nScale = 1);

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_rgb;
};
