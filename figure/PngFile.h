// SPDX-License-Identifier: MIT
// Writes a plot as a PNG file, through the atomic save: a failed write
// leaves an old file at the path as it was.
#pragma once

#include <string>

class PlotCanvas;

// False, with the reason in strWhy, when the file could not be written.
bool WritePng(const PlotCanvas& canvas, const std::string& strPath, std::string& strWhy);
