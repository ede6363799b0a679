// SPDX-License-Identifier: MIT
#include "figure/CanvasDib.h"

#include "figure/PlotCanvas.h"
#include "image/Dib.h"

bool CanvasToDib(const PlotCanvas& canvas, CDib& dib)
{
    if (canvas.Width() <= 0 || canvas.Height() <= 0 ||
        !dib.Create(canvas.Width(), canvas.Height(), 24, nullptr, 0))
        return false;
    // The canvas keeps red, green and blue from the top row down; the image
    // keeps blue, green and red from the bottom row up.
    const std::vector<BYTE>& rgb = canvas.Rgb();
    const auto nWidth = static_cast<std::size_t>(canvas.Width());
    for (int y = 0; y < canvas.Height(); ++y)
    {
        const BYTE* lpFrom = rgb.data() + static_cast<std::size_t>(y) * nWidth * 3;
        BYTE* lpTo =
            dib.m_lpBits + static_cast<std::size_t>(canvas.Height() - 1 - y) * dib.m_nRowBytes;
        for (std::size_t x = 0; x < nWidth; ++x)
        {
            lpTo[3 * x] = lpFrom[3 * x + 2];
            lpTo[3 * x + 1] = lpFrom[3 * x + 1];
            lpTo[3 * x + 2] = lpFrom[3 * x];
        }
    }
    return true;
}
