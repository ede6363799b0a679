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

// The image row and the histogram row: their shares of the extra height.
std::array<Band, 2> RowBands(CPoint rows)
{
    return {{{kImagesTop, kImagesHeight, rows.x}, {kHistogramsTop, kHistogramsHeight, rows.y}}};
}
} // namespace

namespace
{
// The width and height an arrangement needs, at a share of its size.
struct Needs
{
    std::int64_t cx = 0;
    std::int64_t cy = 0;
};

// The units to lay the text out in at a share of the template's size: the
// larger of the template's grown in proportion and the text's own there.
// A font's height does not grow quite in proportion, nor does its Latin
// letters' average width, but a Chinese character is as wide as the font is
// high: in these, both kinds of text fit their boxes.
DialogBaseUnits LayoutUnits(const TextUnitsAt& unitsAt, int nPercent)
{
    const DialogBaseUnits base = unitsAt(100);
    if (nPercent == 100)
        return base;
    const DialogBaseUnits text = unitsAt(nPercent);
    return {std::max(text.cx, MulDiv(base.cx, nPercent, 100)),
            std::max(text.cy, MulDiv(base.cy, nPercent, 100))};
}

// The largest share up to kLargestTextPercent at which an arrangement fits
// once the window has grown as much from the template's size; 0 where none
// from 100 up does.
template <class NeedsIn>
int LargestShare(const TextUnitsAt& unitsAt, CPoint sizeClient, NeedsIn needsIn)
{
    const auto fits = [&](const Needs& needs)
    { return needs.cx <= sizeClient.x && needs.cy <= sizeClient.y; };
    const Needs base = needsIn(unitsAt(100));
    for (int nPercent = kLargestTextPercent; nPercent > 100; --nPercent)
        if (fits({base.cx * nPercent / 100, base.cy * nPercent / 100}) &&
            fits(needsIn(LayoutUnits(unitsAt, nPercent))))
            return nPercent;
    return fits(base) ? 100 : 0;
}

// The image frames' least height: half theirs at the template's size.
LONG LeastImageHeight(const TextUnitsAt& unitsAt)
{
    return MapDialogUnits(unitsAt(100), 0, 0, 0, kImagesHeight).Height() / 2;
}

// The template's arrangement needs its width, and its height with the
// image frames at their least; it takes at least the template's share.
int TallPercent(const TextUnitsAt& unitsAt, CPoint sizeClient)
{
    const auto needsIn = [&](const DialogBaseUnits& units)
    {
        const CRect all = MapDialogUnits(units, 0, 0, kWidth, kHeight);
        const CRect images = MapDialogUnits(units, 0, 0, 0, kImagesHeight);
        return Needs{all.Width(), all.Height() - images.Height()};
    };
    // The frames' least height does not grow with the text.
    const CPoint sizeRest = {sizeClient.x, sizeClient.y - LeastImageHeight(unitsAt)};
    return std::max(100, LargestShare(unitsAt, sizeRest, needsIn));
}

// The wide arrangement needs its whole size.
int WidePercent(const TextUnitsAt& unitsAt, CPoint sizeClient)
{
    const auto needsIn = [](const DialogBaseUnits& units)
    {
        const CRect wide = MapDialogUnits(units, 0, 0, kWideWidth, kWideHeight);
        return Needs{wide.Width(), wide.Height()};
    };
    return LargestShare(unitsAt, sizeClient, needsIn);
}

// Where an item stands in the template's layout grow.x pixels wider and
// grow.y taller than the template (less where negative), the image row
// growRows.x of that and the histogram row growRows.y, given where it
// stands at the template's size (rectAtStart, in pixels).
CRect PlaceTall(const DialogItem& item, const CRect& rectAtStart, CPoint grow, CPoint growRows)
{
    const std::array<Band, 4> columns = ColumnBands(grow.x);
    const std::array<Band, 2> rows = RowBands(growRows);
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

// The wide arrangement. The boxes below the images move up and keep their
// width, the histogram row taking the extra height; the images stand one
// under another in a column that takes the extra width, the report's own
// buttons at its foot.
CRect PlaceWide(const DialogItem& item, const ReportScale& scale)
{
    auto map = [&](int x, int y, int cx, int cy)
    { return MapDialogUnits(scale.units, x, y, cx, cy); };
    const CRect layout = map(0, 0, kWideWidth, kWideHeight);
    // The report's own buttons stand one above the other at the foot of the
    // column, the template's right-hand one ("关闭") the lower.
    const int nColumnRight = scale.sizeClient.x - map(0, 0, 7, 0).Width();
    const int nLowerTop = scale.sizeClient.y - map(0, 0, 0, 6 + 14).Height();
    const int nUpperTop = nLowerTop - map(0, 0, 0, 14 + 4).Height();
    if (item.y >= kButtonsTop)
    {
        const int nTop = item.x + item.cx >= kWidth - 7 ? nLowerTop : nUpperTop;
        return {nColumnRight - map(0, 0, item.cx, 0).Width(), nTop, nColumnRight,
                nTop + map(0, 0, 0, item.cy).Height()};
    }
    if (item.y >= kFiguresTop)
        return PlaceTall(item, map(item.x, item.y - kWideLift, item.cx, item.cy),
                         {0, scale.sizeClient.y - layout.Height()},
                         {0, scale.sizeClient.y - layout.Height()});

    // The column, from the top to above the report's own buttons.
    const CRect column = {map(kWidth - 1, 0, 0, 0).left, map(0, 4, 0, 0).top, nColumnRight,
                          nUpperTop - map(0, 0, 0, 4).Height()};
    if (KindOf(item) == ControlKind::GroupBox)
        return column;
    // Four slots of equal height, each a frame with its caption under it.
    const int nSlotsTop = column.top + map(0, 0, 0, 10).Height();
    const int nSlot = (column.bottom - map(0, 0, 0, 4).Height() - nSlotsTop) / 4;
    const int nImage = std::clamp((item.x - kImageLeft) / kImageStep, 0, 3);
    const int nLeft = column.left + map(0, 0, 6, 0).Width();
    const int nRight = column.right - map(0, 0, 6, 0).Width();
    const int nFrameTop = nSlotsTop + nImage * nSlot;
    const int nFrameBottom = nFrameTop + nSlot - map(0, 0, 0, 12).Height();
    if (item.y < kImagesTop + kImagesHeight)
        return {nLeft, nFrameTop, nRight, nFrameBottom};
    const int nCaptionTop = nFrameBottom + map(0, 0, 0, 2).Height();
    return {nLeft, nCaptionTop, nRight, nCaptionTop + map(0, 0, 0, item.cy).Height()};
}
} // namespace

ReportScale ScaleReport(CPoint sizeClient, const TextUnitsAt& unitsAt)
{
    ReportScale scale;
    scale.sizeClient = sizeClient;
    const int nTall = TallPercent(unitsAt, sizeClient);
    const int nWide = WidePercent(unitsAt, sizeClient);
    scale.bWide = nWide > nTall;
    scale.nPercent = scale.bWide ? nWide : nTall;
    scale.units = LayoutUnits(unitsAt, scale.nPercent);
    if (scale.bWide)
        return scale;
    const CRect image = MapDialogUnits(unitsAt(100), 0, 0, kImageWidth, kImagesHeight);
    const CRect scaled = MapDialogUnits(scale.units, 0, 0, kWidth, kHeight);
    const CRect scaledImage = MapDialogUnits(scale.units, 0, 0, kImageWidth, kImagesHeight);
    const LONG nHistograms = MapDialogUnits(scale.units, 0, 0, 0, kHistogramsHeight).Height();
    // Growing, the rows share the height in proportion to theirs; shrinking,
    // the image row gives up height to half its template's first (the key
    // search's text and buttons beside the histograms need all of theirs),
    // and only a window shorter still takes the histograms' too, to half.
    const LONG nImagesMost = scaledImage.Height() - LeastImageHeight(unitsAt);
    scale.grow = {
        std::max<LONG>(sizeClient.x - scaled.Width(), -4 * scaledImage.Width() + 2 * image.Width()),
        std::max<LONG>(sizeClient.y - scaled.Height(), -nImagesMost - nHistograms / 2)};
    const LONG nImages = scale.grow.y >= 0
                             ? static_cast<LONG>(std::int64_t{scale.grow.y} * kImagesHeight /
                                                 (kImagesHeight + kHistogramsHeight))
                             : std::max(scale.grow.y, -nImagesMost);
    scale.growRows = {nImages, scale.grow.y - nImages};
    return scale;
}

CRect PlaceReportItem(const DialogItem& item, const ReportScale& scale)
{
    if (scale.bWide)
        return PlaceWide(item, scale);
    return PlaceTall(item, MapDialogUnits(scale.units, item.x, item.y, item.cx, item.cy),
                     scale.grow, scale.growRows);
}
