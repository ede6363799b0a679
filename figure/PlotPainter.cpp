// SPDX-License-Identifier: MIT
#include "figure/PlotPainter.h"

void PlotPainter::FrameRect(int x, int y, int nWidth, int nHeight, PlotColour colour)
{
    FillRect(x, y, nWidth, 1, colour);
    FillRect(x, y + nHeight - 1, nWidth, 1, colour);
    FillRect(x, y, 1, nHeight, colour);
    FillRect(x + nWidth - 1, y, 1, nHeight, colour);
}
