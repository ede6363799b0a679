// SPDX-License-Identifier: MIT
// The colours of the figures, one set for all of them, so that the figures
// of vorn-cli and of the window's report look alike.
#pragma once

#include "figure/PlotPainter.h"

inline constexpr PlotColour kPlotPaper{255, 255, 255};
inline constexpr PlotColour kPlotInk{30, 30, 30};      // labels and whiskers
inline constexpr PlotColour kPlotFrame{150, 150, 150}; // frames, ticks and notes
inline constexpr PlotColour kPlotBar{40, 80, 160};
inline constexpr PlotColour kPlotPoint{160, 30, 30};
inline constexpr PlotColour kPlotBand{200, 225, 200}; // where a measure passes
