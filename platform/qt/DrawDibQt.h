// SPDX-License-Identifier: MIT
// Image drawing over Qt: the palette and pixel array of a 1, 2, 4, 8 or
// 24-bit image stretched into a rectangle of a QPainter (the HDC), sampled
// as platform/core/DibStretch.h says.
#pragma once

#include <QImage>

#include "platform/core/DrawDib.h"

class CQtDrawDibService : public CDrawDibService
{
public:
    bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                  const DrawDibSource& src) override;
};

// The picture that drawing src into a dx x dy rectangle gives; a null image
// when src cannot be drawn.
QImage StretchDib(const DrawDibSource& src, int dx, int dy);
// The same for a part of that picture.
QImage StretchDibPart(const DrawDibSource& src, const StretchPart& part);
