// SPDX-License-Identifier: MIT
// The thumbnails of the analysis report, made by our own code into 24-bit
// images at its frames' size (its histograms are figures:
// figure/HistogramPlot.h). The dialog shows them one to one; the report
// file keeps the images themselves.
#pragma once

class CDib;

// A copy of the image scaled to nHeight rows, its width in proportion (at
// least 1) and no wider than nMaxWidth (then fewer rows, in proportion).
// Each pixel is the source pixel under its centre. False when src holds no
// image or the thumbnail could not be made.
bool MakeThumbnail(const CDib& src, int nHeight, int nMaxWidth, CDib& thumb);
