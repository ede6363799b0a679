// SPDX-License-Identifier: MIT
#include "platform/qt/DrawDibQt.h"

#include <QPainter>
#include <cstdint>

#include "platform/core/DibStretch.h"

QImage StretchDib(const DrawDibSource& src, int dx, int dy)
{
    return StretchDibPart(src, {dx, dy, 0, 0, dx, dy});
}

QImage StretchDibPart(const DrawDibSource& src, const StretchPart& part)
{
    if (!CanStretchDibPart(src, part))
        return {};
    QImage picture(part.cx, part.cy, QImage::Format_RGB32);
    // Format_RGB32 rows are 0xFFRRGGBB pixels, 4-byte aligned.
    if (picture.isNull() ||
        !StretchDibPartInto(src, part, reinterpret_cast<std::uint32_t*>(picture.bits()),
                            static_cast<std::size_t>(picture.bytesPerLine()) /
                                sizeof(std::uint32_t)))
        return {};
    return picture;
}

bool CQtDrawDibService::DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                                 const DrawDibSource& src)
{
    auto* pPainter = static_cast<QPainter*>(hdc);
    if (pPainter == nullptr || !pPainter->isActive())
        return false;
    const QImage picture = StretchDibPart(src, part);
    if (picture.isNull())
        return false;
    pPainter->drawImage(x, y, picture);
    return true;
}
