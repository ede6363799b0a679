// SPDX-License-Identifier: MIT
// Icons from the program's own resources (ui/resources/VORN.rc.in, compiled in),
// loaded by their ids, and the system's metrics.
#include "platform/window/Resource.h"

#include "platform/win32/SystemMetricsWin32.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

int GetSystemMetrics(int nIndex)
{
    return platform::win32::SystemMetric(nIndex);
}

HICON AfxLoadIcon(UINT nID)
{
    // A shared icon: the system keeps it until the program ends.
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID),
                                           IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    if (hDC == nullptr || hIcon == nullptr)
        return FALSE;
    return ::DrawIcon(static_cast<WIN32_HDC>(hDC), x, y, hIcon);
}
