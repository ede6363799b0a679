// SPDX-License-Identifier: MIT
// Plots written as an SVG document: the rectangles of each colour as one
// path (neighbouring cells of a row merged), the labels as real text that a
// slide or a paper can search, copy and scale.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "figure/PlotPainter.h"

class SvgPainter : public PlotPainter
{
public:
    // A picture of nWidth x nHeight plot units, shown nUnit pixels a unit.
    SvgPainter(int nWidth, int nHeight, int nUnit);

    void FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour) override;
    void Text(int x, int y, std::string_view strText, PlotColour colour, int nSize = kLabelSize,
              TextAnchor anchor = TextAnchor::Start) override;

    // The whole document, UTF-8.
    std::string Document() const;

private:
    struct Cell
    {
        int x, y, nWidth, nHeight;
    };
    int m_nWidth;
    int m_nHeight;
    int m_nUnit;
    std::vector<std::pair<PlotColour, std::vector<Cell>>> m_fills; // in order of first use
    std::string m_strTexts;
};

// strText fit for XML character data: markup characters as entities, bytes
// that are no valid UTF-8 or control characters as '?'.
std::string XmlText(std::string_view strText);
