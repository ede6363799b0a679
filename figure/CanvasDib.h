// SPDX-License-Identifier: MIT
// A canvas as a 24-bit image, for a host that shows images and saves them
// (the window's report).
#pragma once

class CDib;
class PlotCanvas;

// FALSE when the canvas is empty or the image could not be made.
bool CanvasToDib(const PlotCanvas& canvas, CDib& dib);
