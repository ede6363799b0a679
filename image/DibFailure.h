// SPDX-License-Identifier: MIT
// What an operation on an image came to: done, or the failure it met and why.
// Every failure is a row of one table (DibFailure.cpp) that gives its code
// (the image's m_nLastError), the box the image shows for it and its reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Types.h"

enum class DibFailure
{
    NoFailure,
    NotOpened,         // the file could not be opened (no box: the host names the file)
    HeadersUnreadable, // the system failed while the headers were read
    Malformed,         // the file's parts do not hold together
    Unsupported,       // a kind of file that is not read
    NoHeap,            // the image has no heap to allocate from (no box)
    NoImageMemory,     // no memory for the image's buffer
    NoWorkMemory,      // no memory for the work buffer (or the compressed input)
    ReadInterrupted,   // the system failed while the pixels were read
    ReadError,         // the file ended early, changed, or a decoder could not read it
    JpegNotSaved,      // a save to a JPEG name, refused
    WriteFailed,       // the file could not be written or replaced
    BadGeometry,       // made from a header that describes no image (no box)
    NoImage,           // drawn while it holds no image (no box)
    NoDrawContext,     // no drawing context to draw with (no box)
    DrawFailed,        // the drawing service failed (no box)
};

// The outcome of the image's last load, save, creation, copy or drawing.
struct DibOutcome
{
    DibFailure nFailure = DibFailure::NoFailure;
    // Why, in a few words for a host that names the file ("read error",
    // "No space left on device"); empty when done.
    std::string strReason;
    // The text of the box the image shows for it; empty when it shows none.
    std::string strBox;

    bool Failed() const { return nFailure != DibFailure::NoFailure; }
    bool HasBox() const { return !strBox.empty(); }
    // The failure's code as m_nLastError keeps it (a DibError); 0 when done.
    LONG Code() const;
    // The style of its box (MB_OK, MB_ICONERROR).
    UINT BoxStyle() const;
};

// The outcome of a failure, from its row of the table: strReason when given,
// else the row's own reason. strDetail completes the box where the row takes
// one: for a refusal, the reason whose words it names on a second line
// (strReason when empty); for a read the system broke off, the file's name.
DibOutcome MakeDibOutcome(DibFailure nFailure, std::string strReason = {},
                          std::string_view strDetail = {});
