// SPDX-License-Identifier: MIT
// A natural-looking grey picture of any size, for the key-search tests and
// benchmarks: a gradient with a disc, a rectangle, a little noise and text.
#pragma once

#include <algorithm>
#include <cmath>

// Whether (x, y) lies on the strokes of "HELT" in 5 x 7 letters scaled by nScale at (x0, y0).
inline bool OnText(int x, int y, int nLeft, int nBottom, int nScale)
{
    static const char* const kGlyphs[4][7] = {
        {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"},
        {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"},
        {"XXXXX", "X....", "X....", "X....", "X....", "X....", "X...."},
        {"....X", "....X", "....X", "....X", "....X", "....X", "XXXXX"},
    };
    const int gx = (x - nLeft) / nScale, gy = (y - nBottom) / nScale;
    if (x < nLeft || y < nBottom || gy >= 7 || gx >= 4 * 6)
        return false;
    const int nLetter = gx / 6, nColumn = gx % 6;
    // Glyph rows are listed from the bottom; "T" is drawn upside down, which
    // does not matter to a smoothness test.
    return nColumn < 5 && kGlyphs[nLetter][gy][nColumn] == 'X';
}

// A natural-looking picture: a diagonal gradient, a darker disc, a light
// rectangle, a little noise and a line of text. nVariant moves things about.
inline int NaturalLevel(int x, int y, int nWidth, int nHeight, int nVariant)
{
    const double dx = x - nWidth * (0.3 + 0.1 * nVariant), dy = y - nHeight * 0.6;
    double level = 40.0 + 150.0 * (x + y) / (nWidth + nHeight);
    if (dx * dx + dy * dy < (nWidth * nWidth) / 20.0)
        level -= 35;
    if (x > nWidth / 2 && x < nWidth * 5 / 6 && y > nHeight / 8 && y < nHeight / 3)
        level = 200 + 20 * std::sin(x / 7.0);
    if (OnText(x, y, nWidth / 10, nHeight / 20, std::max(1, nWidth / 64)))
        level = 20;
    const unsigned nHash =
        (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    level += static_cast<int>(nHash % 5) - 2;
    return std::clamp(static_cast<int>(level), 0, 255);
}
