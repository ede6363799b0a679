// SPDX-License-Identifier: MIT
#include "platform/win32/DrawDibWin32.h"

#include <new>
#include <vector>

#include "platform/core/DibStretch.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

bool CWin32DrawDibService::DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                                    const DrawDibSource& src)
{
    if (hdc == nullptr || !CanStretchDibPart(src, part))
        return false;
    const int dx = part.cx, dy = part.cy;
    std::vector<std::uint32_t> pixels;
    try
    {
        pixels.resize(static_cast<std::size_t>(dx) * static_cast<std::size_t>(dy));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (!StretchDibPartInto(src, part, pixels.data(), static_cast<std::size_t>(dx)))
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = dx;
    info.bmiHeader.biHeight = -dy; // rows from the top, as sampled
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int nRows = ::StretchDIBits(static_cast<WIN32_HDC>(hdc), x, y, dx, dy, 0, 0, dx, dy,
                                      pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return nRows > 0; // 0 or GDI_ERROR (-1) when nothing was drawn
}
