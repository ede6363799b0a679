// SPDX-License-Identifier: MIT
#include "ui/ViewerLayout.h"

#include <algorithm>

#include "platform/core/DibStretch.h"

namespace
{
constexpr std::array<int, 5> kFactors = {0, 1, 2, 4, 8};

int FactorOf(ViewerZoom nZoom)
{
    return kFactors[static_cast<std::size_t>(nZoom)];
}

// The row's total size in image pixels and the gaps between and around the pictures.
struct RowSize
{
    std::int64_t nWidth = 0;
    std::int64_t nHeight = 0;
    std::int64_t nGaps = 0;
};

RowSize RowOf(const std::vector<ViewerImage>& images)
{
    RowSize row;
    for (const ViewerImage& image : images)
    {
        row.nWidth += image.nWidth;
        row.nHeight = std::max<std::int64_t>(row.nHeight, image.nHeight);
    }
    row.nGaps = kViewerGap * (static_cast<std::int64_t>(images.size()) + 1);
    return row;
}

std::int64_t Stretched(LONG n, const ViewerScale& scale)
{
    return std::max<std::int64_t>(1, n * scale.nNum / scale.nDen);
}

// a / b < c / d for positive denominators.
bool Less(const ViewerScale& a, const ViewerScale& b)
{
    return a.nNum * b.nDen < b.nNum * a.nDen;
}
} // namespace

bool ZoomAllowed(ViewerZoom nZoom, const std::vector<ViewerImage>& images)
{
    const RowSize row = RowOf(images);
    const std::int64_t nFactor = std::max(FactorOf(nZoom), 1);
    return row.nWidth * nFactor + row.nGaps <= kMaxViewerExtent &&
           row.nHeight * nFactor + 2 * std::int64_t{kViewerGap} <= kMaxViewerExtent;
}

ViewerScale ScaleOf(ViewerZoom nZoom, const std::vector<ViewerImage>& images, CPoint sizeView)
{
    if (nZoom != ViewerZoom::Fit)
        return {FactorOf(nZoom), 1};
    const RowSize row = RowOf(images);
    if (row.nWidth <= 0 || row.nHeight <= 0)
        return {1, 1};
    const std::int64_t nRoomX = std::max<std::int64_t>(1, sizeView.x - row.nGaps);
    const std::int64_t nRoomY = std::max<std::int64_t>(1, sizeView.y - 2 * kViewerGap);
    // The smaller of nRoomX / width and nRoomY / height.
    ViewerScale scale = {nRoomX, row.nWidth};
    if (Less({nRoomY, row.nHeight}, scale))
        scale = {nRoomY, row.nHeight};
    if (scale.nNum < scale.nDen)
        return scale;
    return {std::min<std::int64_t>(8, scale.nNum / scale.nDen), 1};
}

ViewerLayout LayOut(const std::vector<ViewerImage>& images, ViewerZoom nZoom, CPoint sizeView)
{
    ViewerLayout layout;
    layout.scale = ScaleOf(ZoomAllowed(nZoom, images) ? nZoom : ViewerZoom::Fit, images, sizeView);
    std::int64_t nRowHeight = 0;
    for (const ViewerImage& image : images)
        nRowHeight = std::max(nRowHeight, Stretched(image.nHeight, layout.scale));
    std::int64_t x = kViewerGap;
    for (const ViewerImage& image : images)
    {
        const std::int64_t cx = Stretched(image.nWidth, layout.scale);
        const std::int64_t cy = Stretched(image.nHeight, layout.scale);
        const std::int64_t y = kViewerGap + (nRowHeight - cy) / 2;
        layout.pictures.push_back({image.nSlot,
                                   image.nWidth,
                                   image.nHeight,
                                   {static_cast<LONG>(x), static_cast<LONG>(y),
                                    static_cast<LONG>(x + cx), static_cast<LONG>(y + cy)}});
        x += cx + kViewerGap;
    }
    layout.cx = static_cast<LONG>(x);
    layout.cy = static_cast<LONG>(nRowHeight + 2 * std::int64_t{kViewerGap});
    return layout;
}

ViewerZoom NextZoom(ViewerZoom nZoom, bool bIn, const std::vector<ViewerImage>& images,
                    CPoint sizeView)
{
    const ViewerScale current = ScaleOf(nZoom, images, sizeView);
    std::optional<ViewerZoom> best;
    ViewerScale bestScale;
    for (int i = 0; i < static_cast<int>(ViewerZoom::Count); ++i)
    {
        const auto nStep = static_cast<ViewerZoom>(i);
        if (!ZoomAllowed(nStep, images))
            continue;
        const ViewerScale scale = ScaleOf(nStep, images, sizeView);
        const bool bBeyond = bIn ? Less(current, scale) : Less(scale, current);
        const bool bNearer = !best || (bIn ? Less(scale, bestScale) : Less(bestScale, scale));
        if (bBeyond && bNearer)
        {
            best = nStep;
            bestScale = scale;
        }
    }
    return best.value_or(nZoom);
}

CPoint DrawingOrigin(const ViewerLayout& layout, CPoint sizeVisible)
{
    return {std::max<LONG>(0, (sizeVisible.x - layout.cx) / 2),
            std::max<LONG>(0, (sizeVisible.y - layout.cy) / 2)};
}

std::optional<ViewerHit> HitTest(const ViewerLayout& layout, CPoint ptDrawing)
{
    for (const ViewerPicture& picture : layout.pictures)
    {
        const CRect& r = picture.rect;
        if (ptDrawing.x < r.left || ptDrawing.x >= r.right || ptDrawing.y < r.top ||
            ptDrawing.y >= r.bottom)
            continue;
        return ViewerHit{
            picture.nSlot,
            static_cast<LONG>(SampledIndex(ptDrawing.x - r.left, picture.nWidth, r.Width())),
            static_cast<LONG>(SampledIndex(ptDrawing.y - r.top, picture.nHeight, r.Height()))};
    }
    return std::nullopt;
}
