// SPDX-License-Identifier: MIT
// The scrolling view over Win32: a window class of our own with the
// system's scroll bars, which a dialog template names.
#pragma once

namespace platform::win32
{
// The class name a template gives a view.
inline constexpr const char* kScrollViewClass = "HeltScrollView";
// Registers the class once, before the first dialog that may hold a view.
void RegisterScrollViewClass();
} // namespace platform::win32
