// SPDX-License-Identifier: MIT
// The image viewer's geometry, without a window: the zoom steps, where each
// picture stands in the view's drawing at a zoom, and which image pixel lies
// under a point of it. Pictures keep their aspect ratio and are stretched by
// nearest neighbour, as platform/core/DibStretch.h samples them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window/WinDefs.h"

// The zoom steps, smallest first after Fit.
enum class ViewerZoom
{
    Fit,   // the whole of what is shown fits the view
    One,   // 1:1
    Two,   // 2:1
    Four,  // 4:1
    Eight, // 8:1
    Count
};

// A scale as a fraction, so that a picture's stretched size is exact.
struct ViewerScale
{
    std::int64_t nNum = 1;
    std::int64_t nDen = 1;
};

// The space between pictures side by side, and around them, in view pixels.
constexpr LONG kViewerGap = 8;

struct ViewerPicture
{
    int nSlot = 0;   // which image (the caller's numbering)
    LONG nWidth = 0; // the image's own size
    LONG nHeight = 0;
    CRect rect; // where its stretched picture stands in the drawing
};

struct ViewerLayout
{
    std::vector<ViewerPicture> pictures;
    ViewerScale scale;
    LONG cx = 0; // the drawing's size: the pictures with the gap around them
    LONG cy = 0;
};

// An image to lay out: its slot and size.
struct ViewerImage
{
    int nSlot = 0;
    LONG nWidth = 0;
    LONG nHeight = 0;
};

// Drawings larger than this each way are not made: a zoom step that would
// make one is not offered (a very wide image at 8:1).
constexpr std::int64_t kMaxViewerExtent = std::int64_t{1} << 30;

// Whether the zoom step may be used for the images.
bool ZoomAllowed(ViewerZoom nZoom, const std::vector<ViewerImage>& images);

// The scale a zoom step gives the images in a view of the size given. Fit
// shrinks a larger picture to the view (by a fraction) and enlarges a smaller
// one by the largest whole factor up to 8 that fits, so its pixels stay even.
ViewerScale ScaleOf(ViewerZoom nZoom, const std::vector<ViewerImage>& images, CPoint sizeView);

// The images in a row at the zoom (at Fit where the step is not allowed),
// left to right in the order given.
ViewerLayout LayOut(const std::vector<ViewerImage>& images, ViewerZoom nZoom, CPoint sizeView);

// The next allowed step up (bIn) or down from the current one, by the scale
// each step gives; the current one where there is none.
ViewerZoom NextZoom(ViewerZoom nZoom, bool bIn, const std::vector<ViewerImage>& images,
                    CPoint sizeView);

// Where the drawing starts in the view: centred while it is smaller.
CPoint DrawingOrigin(const ViewerLayout& layout, CPoint sizeVisible);

// The picture and its image pixel under a point of the drawing.
struct ViewerHit
{
    int nSlot = 0;
    LONG x = 0;
    LONG y = 0;
};
std::optional<ViewerHit> HitTest(const ViewerLayout& layout, CPoint ptDrawing);
