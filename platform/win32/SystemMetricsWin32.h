// SPDX-License-Identifier: MIT
#pragma once

namespace platform::win32
{
// The system's GetSystemMetrics.
int SystemMetric(int nIndex);
} // namespace platform::win32
