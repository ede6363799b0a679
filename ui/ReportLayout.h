// SPDX-License-Identifier: MIT
// How the analysis report's controls follow the dialog's size, without a
// window. The picture frames take the room: the four image frames share the
// extra width, the two histogram frames the left-hand half of it, and both
// rows share the extra height in proportion to their frames' heights. Texts
// and buttons keep their size and move with the frame or box they belong to;
// the report's own buttons keep to the bottom right-hand corner. A wide
// window (a projector's) puts the images in a column on the right instead,
// so that the text can grow with the height the image row leaves.
#pragma once

#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogUnits.h"

#include <functional>

// The template's rows and columns, in dialog units.
namespace report_layout
{
// The figures' lines; the attack's summary opens with a line for its
// verdict, its own line may wrap to two (a large picture's is long), three
// lines under it name the pair it compared, and its figures take one row
// (two lines) more than the cipher's: the boxes under the figures stand that
// much lower.
constexpr short kLine = 8;
constexpr short kVerdictLines = 1;
constexpr short kAttackLines = 2;
constexpr short kPairLines = 3;
constexpr short kLower = (kVerdictLines + kAttackLines - 1 + kPairLines + 2) * kLine;
// The key search's text has two lines for the reason of its verdict: the
// boxes of the bottom row are that much taller.
constexpr short kSearchLines = 8;
constexpr short kTaller = 2 * kLine;
constexpr short kWidth = 476; // the dialog
constexpr short kHeight = 310 + kLower + kTaller;
constexpr short kImagesTop = 14; // the image frames
constexpr short kImagesHeight = 50;
constexpr short kImageLeft = 13;
constexpr short kImageWidth = 108;
constexpr short kImageStep = 114;
constexpr short kFiguresTop = 81;                // the boxes of figures
constexpr short kHistogramBoxTop = 202 + kLower; // the histogram and key search boxes
constexpr short kHistogramsTop = 221 + kLower;   // the histogram frames
constexpr short kHistogramsHeight = 57 + kTaller;
constexpr short kButtonsTop = 290 + kLower + kTaller; // the report's own buttons
constexpr short kRightColumn = 243;                   // the right-hand column of boxes
constexpr int kLargestTextPercent = 400;              // the text grows no larger
// The wide arrangement: the boxes below the images stand at the top, the
// images in a column at least kWideColumn wide beside them.
constexpr short kWideLift = kFiguresTop - 4;
constexpr short kWideColumn = 70;
constexpr short kWideWidth = kWidth + kWideColumn;
constexpr short kWideHeight = kHistogramBoxTop + 82 + kTaller - kWideLift + 7;
} // namespace report_layout

// How the report fills a client area: its text grows with it, by the
// share the layout takes of the room, the image frames keeping at least
// half their height at the template's size; the frames take the rest. So
// the text of a report maximised for a projector reads from the back row.
struct ReportScale
{
    int nPercent = 100;    // the text and the layout, against the template
    DialogBaseUnits units; // the dialog units at that size
    CPoint grow;           // how much the frames grow (less where negative)
    CPoint growRows;       // the image row's share of grow.y, and the histograms'
    bool bWide = false;    // the images stand in a column on the right
    CPoint sizeClient;     // the client area laid out
};

// The dialog units of the report's text at a share of its size (the
// template's at 100), as the window measures them.
using TextUnitsAt = std::function<DialogBaseUnits(int nPercent)>;

// The scale of the report in a client area of sizeClient pixels, and how
// much wider and taller than its arrangement (at nPercent of its size) the
// area is, as far as the layout follows it: the wide arrangement where it
// lets the text grow larger; otherwise the template's, whose image frames
// shrink to half their size at the template's size at most (a smaller
// window cuts the layout off).
ReportScale ScaleReport(CPoint sizeClient, const TextUnitsAt& unitsAt);

// Where an item of the template stands in the client area laid out.
CRect PlaceReportItem(const DialogItem& item, const ReportScale& scale);
