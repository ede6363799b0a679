// SPDX-License-Identifier: MIT
#include "ui/ReportLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

using namespace report_layout;

namespace
{
// A stretch of template units that grows by its share of the extra room.
struct Band
{
    int nFrom = 0;
    int nSize = 0;
    int nShare = 0; // pixels
};

// How far a template coordinate moves: the shares of the bands before it,
// and the part of the band it lies in (in proportion).
int Shift(int v, std::span<const Band> bands)
{
    int nShift = 0;
    for (const Band& band : bands)
    {
        if (v >= band.nFrom + band.nSize)
            nShift += band.nShare;
        else if (v > band.nFrom)
            nShift += static_cast<int>(std::int64_t{band.nShare} * (v - band.nFrom) / band.nSize);
    }
    return nShift;
}

// The image frames' columns share the extra width equally, so that they
// stay alike (a pixel or three of it are left over).
std::array<Band, 4> ColumnBands(int nGrow)
{
    const int nShare = nGrow >= 0 ? nGrow / 4 : -((3 - nGrow) / 4);
    std::array<Band, 4> bands;
    for (int i = 0; i < 4; ++i)
        bands[static_cast<std::size_t>(i)] = {kImageLeft + kImageStep * i, kImageWidth, nShare};
    return bands;
}

// The image row and the histogram row share the extra height.
std::array<Band, 2> RowBands(int nGrow)
{
    const int nImages =
        static_cast<int>(std::int64_t{nGrow} * kImagesHeight / (kImagesHeight + kHistogramsHeight));
    return {{{kImagesTop, kImagesHeight, nImages},
             {kHistogramsTop, kHistogramsHeight, nGrow - nImages}}};
}
} // namespace

ReportScale ScaleReport(const DialogBaseUnits& units, CPoint sizeClient)
{
    const CRect start = MapDialogUnits(units, 0, 0, kWidth, kHeight);
    const CRect image = MapDialogUnits(units, 0, 0, kImageWidth, kImagesHeight);
    const CRect histogram = MapDialogUnits(units, 0, 0, 0, kHistogramsHeight);
    const std::int64_t nFrames = image.Height() + histogram.Height();
    // The largest share at which the layout fits the width, and the height
    // with the frames at three quarters of theirs; never below the template.
    const std::int64_t nRest = std::max<std::int64_t>(1, start.Height() - nFrames);
    const std::int64_t nByWidth =
        std::int64_t{100} * sizeClient.x / std::max<std::int64_t>(1, start.Width());
    const std::int64_t nByHeight = 100 * (sizeClient.y - 3 * nFrames / 4) / nRest;
    ReportScale scale;
    scale.nPercent = static_cast<int>(
        std::clamp<std::int64_t>(std::min(nByWidth, nByHeight), 100, kLargestTextPercent));
    scale.units = {MulDiv(units.cx, scale.nPercent, 100), MulDiv(units.cy, scale.nPercent, 100)};
    const CRect scaled = MapDialogUnits(scale.units, 0, 0, kWidth, kHeight);
    const CRect scaledImage = MapDialogUnits(scale.units, 0, 0, kImageWidth, kImagesHeight);
    const CRect scaledHistogram = MapDialogUnits(scale.units, 0, 0, 0, kHistogramsHeight);
    scale.grow = {
        std::max<LONG>(sizeClient.x - scaled.Width(), -4 * scaledImage.Width() + 2 * image.Width()),
        std::max<LONG>(sizeClient.y - scaled.Height(),
                       -(scaledImage.Height() + scaledHistogram.Height()) +
                           static_cast<LONG>(nFrames / 2))};
    return scale;
}

CRect PlaceReportItem(const DialogItem& item, const CRect& rectAtStart, CPoint grow)
{
    const std::array<Band, 4> columns = ColumnBands(grow.x);
    const std::array<Band, 2> rows = RowBands(grow.y);
    const int nRight = item.x + item.cx, nBottom = item.y + item.cy;
    const ControlKind nKind = KindOf(item);
    if (nKind == ControlKind::Frame || nKind == ControlKind::GroupBox)
        return {rectAtStart.left + Shift(item.x, columns), rectAtStart.top + Shift(item.y, rows),
                rectAtStart.right + Shift(nRight, columns),
                rectAtStart.bottom + Shift(nBottom, rows)};

    CPoint move;
    // The report's own buttons keep to the bottom right-hand corner.
    if (item.y >= kButtonsTop)
        move = {Shift(kWidth, columns), grow.y};
    else
    {
        // A caption moves with its picture frame, the rest with its box.
        const bool bRight = item.x >= kRightColumn;
        const bool bCaption = item.y < kFiguresTop || (!bRight && item.y >= kHistogramBoxTop);
        move.x = Shift(bCaption ? item.x : bRight ? kRightColumn : 0, columns);
        // Texts go with their top, buttons with their bottom (the key
        // search's, with the bottom of their box).
        move.y = nKind == ControlKind::PushButton || nKind == ControlKind::DefPushButton
                     ? Shift(nBottom, rows)
                     : Shift(item.y, rows);
    }
    return {rectAtStart.left + move.x, rectAtStart.top + move.y, rectAtStart.right + move.x,
            rectAtStart.bottom + move.y};
}
