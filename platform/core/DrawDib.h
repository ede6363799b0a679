// SPDX-License-Identifier: MIT
// The DIB drawing service: draws a bitmap, or the part of it that shows,
// stretched into a device context. The window's back end installs it (Qt, Win32 or the
// page); tests install a double. Without a back end no drawing context can be opened.
#pragma once

#include <cstddef>

#include "platform/core/BitmapTypes.h"

using HDC = void*;
using HDRAWDIB = void*;

// Everything a back end may read, with the extent it may read: the palette has
// `nColors` entries and `nBitsBytes` bytes are readable from `lpBits` on.
// Width, height and bit count come from `lpbi` as they stand (a negative
// height means rows stored top row first).
struct DrawDibSource
{
    const BITMAPINFOHEADER* lpbi = nullptr;
    const RGBQUAD* lpPalette = nullptr;
    DWORD nColors = 0;
    const BYTE* lpBits = nullptr;
    std::size_t nBitsBytes = 0;
};

// A part of the picture that stretching an image to nWidth x nHeight gives:
// the cx x cy pixels from (x, y) on. Drawing only the part that shows keeps
// the cost of a large zoomed picture that of the window.
struct StretchPart
{
    int nWidth = 0;
    int nHeight = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

class CDrawDibService
{
public:
    virtual ~CDrawDibService() = default;
    // Returns false when no drawing context can be had.
    virtual bool Open() { return true; }
    virtual void Close() {}
    // The one drawing call a back end writes: the part of `src` stretched
    // to part.nWidth x part.nHeight, put at (x, y) of `hdc` one to one; false
    // when drawing failed. Must never read outside what `src` gives.
    virtual bool DrawPart(HDC hdc, int x, int y, const StretchPart& part,
                          const DrawDibSource& src) = 0;
    // The whole of `src` stretched into the rectangle (x, y, dx, dy).
    bool Draw(HDC hdc, int x, int y, int dx, int dy, const DrawDibSource& src)
    {
        return DrawPart(hdc, x, y, {dx, dy, 0, 0, dx, dy}, src);
    }
};

// Installs the back end (not owned); null removes it. Returns the one that
// was installed (platform/window/Services.h puts it back).
CDrawDibService* SetDrawDibService(CDrawDibService* pService);

HDRAWDIB DrawDibOpen();
BOOL DrawDibDraw(HDRAWDIB hdd, HDC hdc, int xDst, int yDst, int dxDst, int dyDst,
                 const DrawDibSource& src);
BOOL DrawDibDrawPart(HDRAWDIB hdd, HDC hdc, int xDst, int yDst, const StretchPart& part,
                     const DrawDibSource& src);
BOOL DrawDibClose(HDRAWDIB hdd);
