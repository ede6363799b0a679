// SPDX-License-Identifier: MIT
#include "figure/PlotCanvas.h"

#include <algorithm>
#include <cmath>

#include "figure/PlotFont.h"

PlotCanvas::PlotCanvas(int nWidth, int nHeight, PlotColour background, int nUnit)
    : m_nUnit(std::max(nUnit, 1)), m_nWidth(std::max(nWidth, 0) * m_nUnit),
      m_nHeight(std::max(nHeight, 0) * m_nUnit),
      m_rgb(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) * 3)
{
    PlotCanvas::FillRect(0, 0, nWidth, nHeight, background);
}

PlotColour PlotCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return {};
    const std::size_t i = (static_cast<std::size_t>(y) * m_nWidth + x) * 3;
    return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void PlotCanvas::SetPixel(int x, int y, PlotColour colour)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * m_nWidth + x) * 3;
    m_rgb[i] = colour.r;
    m_rgb[i + 1] = colour.g;
    m_rgb[i + 2] = colour.b;
}

void PlotCanvas::FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour)
{
    const long long nUnit = m_nUnit;
    const int x0 = static_cast<int>(std::clamp<long long>(x * nUnit, 0, m_nWidth));
    const int y0 = static_cast<int>(std::clamp<long long>(y * nUnit, 0, m_nHeight));
    const int x1 = static_cast<int>(std::clamp<long long>((x + 0LL + nWidth) * nUnit, 0, m_nWidth));
    const int y1 =
        static_cast<int>(std::clamp<long long>((y + 0LL + nHeight) * nUnit, 0, m_nHeight));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            SetPixel(xx, yy, colour);
}

void PlotCanvas::BlendPixel(int x, int y, PlotColour colour, BYTE nCoverage)
{
    // Integer arithmetic, rounded, so that every build blends alike.
    const PlotColour under = At(x, y);
    auto mix = [nCoverage](BYTE nUnder, BYTE nOver)
    { return static_cast<BYTE>((nUnder * (255 - nCoverage) + nOver * nCoverage + 127) / 255); };
    SetPixel(x, y, {mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b)});
}

void PlotCanvas::Text(int x, int y, std::string_view strText, PlotColour colour, int nSize,
                      TextAnchor anchor)
{
    const double dSize = static_cast<double>(nSize) * m_nUnit;
    double xPen = static_cast<double>(x) * m_nUnit;
    if (anchor == TextAnchor::Middle)
        xPen -= TextAdvance(strText, dSize) / 2;
    else if (anchor == TextAnchor::End)
        xPen -= TextAdvance(strText, dSize);
    const auto yBaseline = static_cast<int>(static_cast<long long>(y) * m_nUnit +
                                            std::lround(FontCapHeight() * dSize));
    RenderText(strText, dSize, xPen, yBaseline,
               [&](int xx, int yy, BYTE nCoverage) { BlendPixel(xx, yy, colour, nCoverage); });
}
