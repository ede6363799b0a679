// SPDX-License-Identifier: MIT
// Paths of the Win32 half of the file layer: our strings are UTF-8, the
// system's are UTF-16.
#pragma once

#include <string>

namespace platform::win32
{
// The UTF-16 form of a UTF-8 path, ready for the system's wide calls: a path
// too long for the plain form gets the \\?\ prefix (made absolute first), and
// so does every path when bAbsolute is true. False when the bytes are not UTF-8.
bool SystemPath(const std::string& strUtf8, std::wstring& wstrOut, bool bAbsolute = false);
// UTF-8 from UTF-16 (unpaired surrogates become U+FFFD).
std::string Utf8FromWide(const std::wstring& wstr);
// UTF-16 from UTF-8; false when the bytes are not UTF-8.
bool WideFromUtf8(const std::string& str, std::wstring& wstrOut);
} // namespace platform::win32
