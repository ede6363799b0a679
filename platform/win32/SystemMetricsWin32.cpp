// SPDX-License-Identifier: MIT
// The system's GetSystemMetrics, reached from a file that sees none of our
// headers: ours has the same name and signature (ResourceWin32.cpp defines
// it over this).
#include "platform/win32/SystemMetricsWin32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform::win32
{
int SystemMetric(int nIndex)
{
    return ::GetSystemMetrics(nIndex);
}
} // namespace platform::win32
