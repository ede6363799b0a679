// SPDX-License-Identifier: MIT
#include "platform/web/DrawDibWeb.h"

#include <cstdint>
#include <new>
#include <vector>

#include "platform/core/DibStretch.h"
#include "platform/web/Dom.h"
#include "platform/web/WebWindow.h"

bool CWebDrawDibService::DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                                  const DrawDibSource& src)
{
    const auto* pCanvas = static_cast<const WebCanvas*>(hdc);
    if (pCanvas == nullptr || pCanvas->nCanvas == 0 || !CanStretchDibPart(src, part))
        return false;
    std::vector<std::uint32_t> pixels;
    try
    {
        pixels.resize(static_cast<std::size_t>(part.cx) * static_cast<std::size_t>(part.cy));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (!StretchDibPartInto(src, part, pixels.data(), static_cast<std::size_t>(part.cx)))
        return false;
    // 0xFFRRGGBB in memory is B, G, R, A; a canvas takes R, G, B, A.
    for (std::uint32_t& pixel : pixels)
        pixel = (pixel & 0xFF00FF00U) | ((pixel >> 16) & 0xFFU) | ((pixel & 0xFFU) << 16);
    return platform::web::dom::PutPixels(pCanvas->nCanvas, x, y, part.cx, part.cy, pixels.data());
}
