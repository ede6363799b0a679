// SPDX-License-Identifier: MIT
// What the plots are drawn through: filled rectangles and labels in plot
// units, painted into pixels (PlotCanvas) or written as SVG (SvgPainter).
#pragma once

#include <string_view>

#include "platform/core/Types.h"

struct PlotColour
{
    BYTE r = 0, g = 0, b = 0;
    bool operator==(const PlotColour&) const = default;
};

// A rectangle in plot units, its top left corner at (x, y).
struct PlotRect
{
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
};

// Where a label's x lies: its left end, its middle or its right end.
enum class TextAnchor
{
    Start,
    Middle,
    End,
};

class PlotPainter
{
public:
    virtual ~PlotPainter() = default;

    virtual void FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour) = 0;
    // A label whose capitals are 7 x nScale units tall, their top at y.
    virtual void Text(int x, int y, std::string_view strText, PlotColour colour, int nScale = 1,
                      TextAnchor anchor = TextAnchor::Start) = 0;

    void FrameRect(int x, int y, int nWidth, int nHeight, PlotColour colour);
};
