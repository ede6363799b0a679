// SPDX-License-Identifier: MIT
// Image drawing in the page: the picture sampled as platform/core/DibStretch.h
// says (so it is the one the other back ends show, and nothing outside the
// pixel array is read), put on the canvas the device context names.
#pragma once

#include "platform/core/DrawDib.h"

class CWebDrawDibService : public CDrawDibService
{
public:
    // hdc is a WebCanvas*.
    bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                  const DrawDibSource& src) override;
};
