// SPDX-License-Identifier: MIT
// Icons in the page: the program's icon is the page's own (icons/vorn-32.png).
#include "platform/window/Resource.h"

#include "platform/web/Dom.h"
#include "platform/web/WebWindow.h"

namespace
{
// What an icon handle points to: the page has one icon.
int g_nPageIcon = 0;
} // namespace

int GetSystemMetrics(int nIndex)
{
    return PortableSystemMetric(nIndex);
}

HICON AfxLoadIcon(UINT nID)
{
    if (AfxResourceIconPath(nID).empty())
        return nullptr;
    platform::web::dom::LoadIcon();
    return reinterpret_cast<HICON>(&g_nPageIcon);
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    const auto* pCanvas = static_cast<const WebCanvas*>(hDC);
    if (pCanvas == nullptr || hIcon == nullptr)
        return FALSE;
    return platform::web::dom::DrawIcon(pCanvas->nCanvas, x, y) ? TRUE : FALSE;
}
