// SPDX-License-Identifier: MIT
#include "image/DibFailure.h"

#include <utility>

#include "image/Dib.h"
#include "image/DibMessages.h"
#include "platform/core/MessageBox.h"

namespace
{
struct ReasonLine
{
    std::string_view strReason; // the reason, or how it begins
    const char* pszLine;
};

// The reasons the readers give (BmpCheck, RleDecode, the PNG and JPEG
// readers through DibDecoded) that the window's box names on a second line.
// A reason matches when it begins with the text here.
constexpr ReasonLine kReasonLines[] = {
    {"the file is empty", "文件是空的"},
    {"file ends before the pixel data", "文件在像素数据中途结束"},
    {"file ends inside the pixel array", "文件在像素数据中途结束"},
    {"file ends inside the run-length data", "文件在像素数据中途结束"},
    {"a CMYK JPEG", "CMYK 的 JPEG 图像不受支持"},
    {"the picture's data are damaged", "图像数据已损坏"},
};

// What completes a row's box.
enum class BoxDetail
{
    Plain,      // the box text as it stands
    ReasonLine, // a second line for the reason, where kReasonLines has one
    FileName,   // the file's name, when it is known
};

struct FailureRow
{
    DibFailure nFailure;
    LONG nCode;
    const char* pszBox; // null: no box
    UINT nStyle;
    BoxDetail nDetail;
    const char* pszReason; // when the failure gives none of its own
};

// Every failure of the image: its code, its box and its reason.
constexpr FailureRow kFailures[] = {
    {DibFailure::NoFailure, 0, nullptr, MB_OK, BoxDetail::Plain, ""},
    {DibFailure::NotOpened, DIB_ERR_OPEN, nullptr, MB_OK, BoxDetail::Plain, "cannot open the file"},
    {DibFailure::HeadersUnreadable, DIB_ERR_READ, kDibHeaderReadFailed, MB_ICONERROR,
     BoxDetail::Plain, "cannot read the headers"},
    {DibFailure::Malformed, DIB_ERR_FORMAT, kDibInvalidBitmap, MB_OK, BoxDetail::ReasonLine,
     "not a valid bitmap file"},
    {DibFailure::Unsupported, DIB_ERR_FORMAT, kDibBadFormat, MB_ICONERROR, BoxDetail::ReasonLine,
     "a kind of file that is not read"},
    {DibFailure::NoHeap, DIB_ERR_NO_HEAP, nullptr, MB_OK, BoxDetail::Plain, "out of memory"},
    {DibFailure::NoImageMemory, DIB_ERR_MEMORY, kDibNoBufMemory, MB_ICONERROR, BoxDetail::Plain,
     "out of memory"},
    {DibFailure::NoWorkMemory, DIB_ERR_MEMORY, kDibNoStreamMemory, MB_OK, BoxDetail::Plain,
     "out of memory"},
    {DibFailure::ReadInterrupted, DIB_ERR_READ, kDibFileReadFailed, MB_ICONERROR,
     BoxDetail::FileName, "read error"},
    {DibFailure::ReadError, DIB_ERR_READ, kDibReadError, MB_OK, BoxDetail::Plain, "read error"},
    {DibFailure::JpegNotSaved, DIB_ERR_FORMAT, kDibJpegNotSaved, MB_ICONERROR, BoxDetail::Plain,
     "not saved as JPEG: its lossy compression changes the pixel bytes"},
    {DibFailure::WriteFailed, DIB_ERR_WRITE, kDibWriteError, MB_OK, BoxDetail::Plain,
     "write error"},
    {DibFailure::BadGeometry, DIB_ERR_FORMAT, nullptr, MB_OK, BoxDetail::Plain,
     "the header describes no image"},
    {DibFailure::NoImage, DIB_ERR_NO_IMAGE, nullptr, MB_OK, BoxDetail::Plain, "no image"},
    {DibFailure::NoDrawContext, DIB_ERR_DRAW_CONTEXT, nullptr, MB_OK, BoxDetail::Plain,
     "no drawing context"},
    {DibFailure::DrawFailed, DIB_ERR_DRAW, nullptr, MB_OK, BoxDetail::Plain, "drawing failed"},
};

const FailureRow& RowOf(DibFailure nFailure)
{
    for (const FailureRow& row : kFailures)
        if (row.nFailure == nFailure)
            return row;
    return kFailures[0];
}

std::string BoxText(const FailureRow& row, const std::string& strReason, std::string_view strDetail)
{
    if (row.pszBox == nullptr)
        return {};
    switch (row.nDetail)
    {
    case BoxDetail::ReasonLine:
        if (const char* pszLine = DibReasonLine(strDetail.empty() ? strReason : strDetail))
            return std::string(row.pszBox) + "\n" + pszLine;
        break;
    case BoxDetail::FileName:
        if (!strDetail.empty())
            return "读取文件“" + std::string(strDetail) + "”时发生错误！";
        break;
    case BoxDetail::Plain:
        break;
    }
    return row.pszBox;
}
} // namespace

const char* DibReasonLine(std::string_view strReason)
{
    for (const ReasonLine& line : kReasonLines)
        if (strReason.starts_with(line.strReason))
            return line.pszLine;
    return nullptr;
}

LONG DibOutcome::Code() const
{
    return RowOf(nFailure).nCode;
}

UINT DibOutcome::BoxStyle() const
{
    return RowOf(nFailure).nStyle;
}

DibOutcome MakeDibOutcome(DibFailure nFailure, std::string strReason, std::string_view strDetail)
{
    const FailureRow& row = RowOf(nFailure);
    DibOutcome outcome;
    outcome.nFailure = row.nFailure;
    outcome.strReason = strReason.empty() ? row.pszReason : std::move(strReason);
    outcome.strBox = BoxText(row, outcome.strReason, strDetail);
    return outcome;
}
