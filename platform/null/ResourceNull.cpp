// SPDX-License-Identifier: MIT
// Icons with no window system: an icon is the resource's path, which the
// program registered; drawing one draws nothing and succeeds.
#include "platform/window/Resource.h"

#include <map>
#include <string>

int GetSystemMetrics(int nIndex)
{
    return PortableSystemMetric(nIndex);
}

HICON AfxLoadIcon(UINT nID)
{
    // Icons live until the program ends, one for each resource.
    static std::map<UINT, std::string> icons;
    std::string strPath = AfxResourceIconPath(nID);
    if (strPath.empty())
        return nullptr;
    std::string& strIcon = icons[nID];
    strIcon = std::move(strPath);
    return reinterpret_cast<HICON>(&strIcon);
}

BOOL DrawIcon(HDC hDC, int, int, HICON hIcon)
{
    return hDC != nullptr && hIcon != nullptr ? TRUE : FALSE;
}
