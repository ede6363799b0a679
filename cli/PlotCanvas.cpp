// SPDX-License-Identifier: MIT
#include "cli/PlotCanvas.h"

#include <algorithm>

#include "cli/PlotFont.h"

PlotCanvas::PlotCanvas(int nWidth, int nHeight, PlotColour background)
    : m_nWidth(std::max(nWidth, 0)), m_nHeight(std::max(nHeight, 0)),
      m_rgb(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) * 3)
{
    FillRect(0, 0, m_nWidth, m_nHeight, background);
}

PlotColour PlotCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return {};
    const std::size_t i = (static_cast<std::size_t>(y) * m_nWidth + x) * 3;
    return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
}

void PlotCanvas::Set(int x, int y, PlotColour colour)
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
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min<long long>(static_cast<long long>(x) + nWidth, m_nWidth);
    const int y1 = std::min<long long>(static_cast<long long>(y) + nHeight, m_nHeight);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            Set(xx, yy, colour);
}

void PlotCanvas::FrameRect(int x, int y, int nWidth, int nHeight, PlotColour colour)
{
    FillRect(x, y, nWidth, 1, colour);
    FillRect(x, y + nHeight - 1, nWidth, 1, colour);
    FillRect(x, y, 1, nHeight, colour);
    FillRect(x + nWidth - 1, y, 1, nHeight, colour);
}

void PlotCanvas::Text(int x, int y, std::string_view strText, PlotColour colour, int nScale)
{
    for (const char c : strText)
    {
        const auto rows = GlyphRows(c);
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx)
                if (rows[static_cast<std::size_t>(gy)] & (0x10 >> gx))
                    FillRect(x + gx * nScale, y + gy * nScale, nScale, nScale, colour);
        x += kGlyphAdvance * nScale;
    }
}

int PlotCanvas::TextWidth(std::string_view strText, int nScale)
{
    return strText.empty() ? 0 : (static_cast<int>(strText.size()) * kGlyphAdvance - 1) * nScale;
}
