// SPDX-License-Identifier: MIT
#include "image/DibFailure.h"

#include "image/Dib.h"
#include "image/DibMessages.h"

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
} // namespace

const char* DibReasonLine(std::string_view strReason)
{
    for (const ReasonLine& line : kReasonLines)
        if (strReason.starts_with(line.strReason))
            return line.pszLine;
    return nullptr;
}

LONG FailureRecordedBy(CDib& dib, const std::function<void()>& operation)
{
    const LONG nEarlier = dib.m_nLastError;
    dib.m_nLastError = 0;
    operation();
    const LONG nRecorded = dib.m_nLastError;
    if (nRecorded == 0)
        dib.m_nLastError = nEarlier;
    return nRecorded;
}
