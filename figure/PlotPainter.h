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

// Label sizes in plot units to the em (an SVG font-size): big enough to
// read on a slide when the figure is shown at its canvas width.
inline constexpr int kLabelSize = 14;
inline constexpr int kTitleSize = 20;
// Half the height of a label's capitals: a label this far above a tick
// stands centred on it.
inline constexpr int kLabelMiddle = 5;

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
    // A label nSize units to the em, the top of its capitals at y.
    virtual void Text(int x, int y, std::string_view strText, PlotColour colour,
                      int nSize = kLabelSize, TextAnchor anchor = TextAnchor::Start) = 0;

    void FrameRect(int x, int y, int nWidth, int nHeight, PlotColour colour);
};
