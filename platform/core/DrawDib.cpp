// SPDX-License-Identifier: MIT
#include "platform/core/DrawDib.h"

#include <utility>

namespace
{
CDrawDibService* g_pService = nullptr;
} // namespace

CDrawDibService* SetDrawDibService(CDrawDibService* pService)
{
    return std::exchange(g_pService, pService);
}

HDRAWDIB DrawDibOpen()
{
    if (g_pService == nullptr || !g_pService->Open())
        return nullptr;
    return g_pService;
}

BOOL DrawDibDraw(HDRAWDIB hdd, HDC hdc, int xDst, int yDst, int dxDst, int dyDst,
                 const DrawDibSource& src)
{
    if (hdd == nullptr)
        return FALSE;
    return static_cast<CDrawDibService*>(hdd)->Draw(hdc, xDst, yDst, dxDst, dyDst, src) ? TRUE
                                                                                        : FALSE;
}

BOOL DrawDibDrawPart(HDRAWDIB hdd, HDC hdc, int xDst, int yDst, const StretchPart& part,
                     const DrawDibSource& src)
{
    if (hdd == nullptr)
        return FALSE;
    return static_cast<CDrawDibService*>(hdd)->DrawPart(hdc, xDst, yDst, part, src) ? TRUE : FALSE;
}

BOOL DrawDibClose(HDRAWDIB hdd)
{
    if (hdd == nullptr)
        return FALSE;
    static_cast<CDrawDibService*>(hdd)->Close();
    return TRUE;
}
