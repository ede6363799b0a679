// SPDX-License-Identifier: MIT
#include "figure/SvgPainter.h"

#include <cmath>
#include <cstdio>

#include "figure/PlotFont.h"
#include "figure/Utf8.h"

namespace
{
std::string Hex(PlotColour colour)
{
    char szText[8];
    std::snprintf(szText, sizeof szText, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return szText;
}
} // namespace

std::string XmlText(std::string_view strText)
{
    std::string strOut;
    while (!strText.empty())
    {
        const std::size_t nLength = Utf8Length(strText);
        const char c = strText[0];
        if (nLength == 0 || (nLength == 1 && static_cast<unsigned char>(c) < 0x20))
            strOut += '?';
        else if (c == '&')
            strOut += "&amp;";
        else if (c == '<')
            strOut += "&lt;";
        else if (c == '>')
            strOut += "&gt;";
        else if (c == '"')
            strOut += "&quot;";
        else
            strOut.append(strText.substr(0, nLength));
        strText.remove_prefix(nLength != 0 ? nLength : 1);
    }
    return strOut;
}

SvgPainter::SvgPainter(int nWidth, int nHeight, int nUnit)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nUnit(nUnit)
{
}

void SvgPainter::FillRect(int x, int y, int nWidth, int nHeight, PlotColour colour)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    auto it = m_fills.begin();
    while (it != m_fills.end() && !(it->first == colour))
        ++it;
    if (it == m_fills.end())
        it = m_fills.insert(it, {colour, {}});
    std::vector<Cell>& cells = it->second;
    if (!cells.empty() && cells.back().y == y && cells.back().nHeight == nHeight &&
        cells.back().x + cells.back().nWidth == x)
        cells.back().nWidth += nWidth;
    else
        cells.push_back({x, y, nWidth, nHeight});
}

void SvgPainter::Text(int x, int y, std::string_view strText, PlotColour colour, int nSize,
                      TextAnchor anchor)
{
    // SVG places text by its baseline, which lies under the capitals by
    // their height in the font the PNG figure is set in.
    std::string& out = m_strTexts;
    out.append("<text x=\"").append(std::to_string(x));
    out.append("\" y=\"").append(std::to_string(y + std::lround(FontCapHeight() * nSize)));
    out.append("\" font-size=\"").append(std::to_string(nSize)).append("\"");
    if (colour != PlotColour{})
        out.append(" fill=\"").append(Hex(colour)).append("\"");
    if (anchor == TextAnchor::Middle)
        out.append(" text-anchor=\"middle\"");
    else if (anchor == TextAnchor::End)
        out.append(" text-anchor=\"end\"");
    out.append(">").append(XmlText(strText)).append("</text>\n");
}

std::string SvgPainter::Document() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out.append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"")
        .append(std::to_string(m_nWidth * m_nUnit))
        .append("\" height=\"")
        .append(std::to_string(m_nHeight * m_nUnit))
        .append("\" viewBox=\"0 0 ")
        .append(std::to_string(m_nWidth))
        .append(" ")
        .append(std::to_string(m_nHeight))
        .append("\">\n");
    for (const auto& [colour, cells] : m_fills)
    {
        out.append("<path shape-rendering=\"crispEdges\" fill=\"").append(Hex(colour));
        out.append("\" d=\"");
        // Each cell a closed rectangle; after its "z" the pen is back at its
        // corner, so the next cell moves there relatively (short numbers).
        const Cell* pPrevious = nullptr;
        for (const Cell& cell : cells)
        {
            if (pPrevious == nullptr)
                out.append("M")
                    .append(std::to_string(cell.x))
                    .append(" ")
                    .append(std::to_string(cell.y));
            else
                out.append("m")
                    .append(std::to_string(cell.x - pPrevious->x))
                    .append(" ")
                    .append(std::to_string(cell.y - pPrevious->y));
            out.append("h")
                .append(std::to_string(cell.nWidth))
                .append("v")
                .append(std::to_string(cell.nHeight))
                .append("h-")
                .append(std::to_string(cell.nWidth))
                .append("z");
            pPrevious = &cell;
        }
        out.append("\"/>\n");
    }
    out.append(
        "<g font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" xml:space=\"preserve\">\n");
    out.append(m_strTexts).append("</g>\n</svg>\n");
    return out;
}
