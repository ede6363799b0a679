// SPDX-License-Identifier: MIT
// The pictures of the analysis report, drawn by our own code into 24-bit
// images: thumbnails of the workbench's images and histogram plots. The
// dialog shows them one to one and the report file keeps them as PNG files,
// so that both show the same pixels.
#pragma once

#include <array>
#include <cstdint>

class CDib;

// A copy of the image scaled to nHeight rows, its width in proportion (at
// least 1) and no wider than nMaxWidth (then fewer rows, in proportion).
// Each pixel is the source pixel under its centre. False when src holds no
// image or the thumbnail could not be made.
bool MakeThumbnail(const CDib& src, int nHeight, int nMaxWidth, CDib& thumb);

// A histogram of the 256 levels as a bar chart of nWidth x nHeight pixels:
// white ground, a grey frame, the highest count reaching the top. Each column
// covers the levels under it and shows the largest of their counts.
bool DrawHistogram(const std::array<std::uint64_t, 256>& counts, int nWidth, int nHeight,
                   CDib& plot);
