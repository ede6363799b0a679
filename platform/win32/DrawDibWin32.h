// SPDX-License-Identifier: MIT
// Image drawing over Win32: the picture sampled as platform/core/DibStretch.h
// says (so it is the one the Qt window shows, and nothing outside the pixel
// array is read), handed to the device context (the HDC) by StretchDIBits
// as a 32-bit top-down DIB at its own size.
#pragma once

#include "platform/core/DrawDib.h"

class CWin32DrawDibService : public CDrawDibService
{
public:
    // hdc is the system's device context.
    bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                  const DrawDibSource& src) override;
};
