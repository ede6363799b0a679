// SPDX-License-Identifier: MIT
// The system's own headers, for the Win32 half of the platform only (the
// *Win32.cpp files): never include this from a header of ours.
//
// <windows.h> has its own DWORD and LONG (unsigned long and long, where ours
// are std::uint32_t and std::int32_t): they are renamed while it is read, so
// that both can be seen in one file. Every system header goes in here, inside
// the renaming, for one read after it would declare the clashing names again.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define DWORD WIN32_DWORD
#define LONG WIN32_LONG
#include <windows.h>
// (after <windows.h>, which they need)
#include <shellapi.h>
#undef DWORD
#undef LONG
