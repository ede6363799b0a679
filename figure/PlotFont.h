// SPDX-License-Identifier: MIT
// The labels' font: DejaVu Sans, built into the program, rendered with
// stb_truetype into coverage (antialiased) pixels. Sizes are in pixels to
// the em, as an SVG font-size. Characters the font lacks (Chinese among
// them) are drawn as its hollow box.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/EmbeddedFile.h"
#include "platform/core/Types.h"

// How far the capitals reach above the baseline, a share of the em.
double FontCapHeight();

// How far strText advances the pen at dSize pixels to the em.
double TextAdvance(std::string_view strText, double dSize);

// Calls cover(x, y, nCoverage) for every pixel that strText, set with its
// pen starting at x and its baseline on row y, covers (nCoverage 1 to 255).
void RenderText(std::string_view strText, double dSize, double x, int y,
                const std::function<void(int, int, BYTE)>& cover);

// The font file, built in (generated source).
std::span<const EmbeddedFile> PlotFontFiles();
