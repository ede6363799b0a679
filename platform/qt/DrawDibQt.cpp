// SPDX-License-Identifier: MIT
#include "platform/qt/DrawDibQt.h"

#include <QPainter>
#include <cstdint>

#include "platform/core/DibStretch.h"

QImage StretchDib(const DrawDibSource& src, int dx, int dy)
{
    if (!CanStretchDib(src, dx, dy))
        return {};
    QImage picture(dx, dy, QImage::Format_RGB32);
    // Format_RGB32 rows are 0xFFRRGGBB pixels, 4-byte aligned.
    StretchDibInto(src, dx, dy, reinterpret_cast<std::uint32_t*>(picture.bits()),
                   static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t));
    return picture;
}

bool CQtDrawDibService::Draw(HDC hdc, int x, int y, int dx, int dy, const DrawDibSource& src)
{
    auto* pPainter = static_cast<QPainter*>(hdc);
    if (pPainter == nullptr || !pPainter->isActive())
        return false;
    const QImage picture = StretchDib(src, dx, dy);
    if (picture.isNull())
        return false;
    pPainter->drawImage(x, y, picture);
    return true;
}
