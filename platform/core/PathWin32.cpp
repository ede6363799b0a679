// SPDX-License-Identifier: MIT
#include "platform/core/PathWin32.h"

#include "platform/core/WindowsApi.h"

#include <climits>

namespace platform::win32
{
bool WideFromUtf8(const std::string& str, std::wstring& wstrOut)
{
    wstrOut.clear();
    if (str.empty())
        return true;
    if (str.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    const int nIn = static_cast<int>(str.size());
    const int nOut =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, str.data(), nIn, nullptr, 0);
    if (nOut <= 0)
        return false;
    wstrOut.resize(static_cast<std::size_t>(nOut));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, str.data(), nIn, wstrOut.data(),
                                 nOut) == nOut;
}

std::string Utf8FromWide(const std::wstring& wstr)
{
    if (wstr.empty() || wstr.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    const int nIn = static_cast<int>(wstr.size());
    const int nOut =
        ::WideCharToMultiByte(CP_UTF8, 0, wstr.data(), nIn, nullptr, 0, nullptr, nullptr);
    if (nOut <= 0)
        return {};
    std::string str(static_cast<std::size_t>(nOut), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wstr.data(), nIn, str.data(), nOut, nullptr, nullptr);
    return str;
}

bool SystemPath(const std::string& strUtf8, std::wstring& wstrOut, bool bAbsolute)
{
    if (!WideFromUtf8(strUtf8, wstrOut))
        return false;
    // The plain form is limited to MAX_PATH characters (less room for a
    // file name in a folder); longer paths need the \\?\ form, which the
    // system takes literally: absolute, backslashes only, no "." or "..".
    constexpr std::size_t kPlainLimit = MAX_PATH - 12;
    const bool bLong = wstrOut.size() >= kPlainLimit;
    // (\\?\ and \\.\ paths are taken as they are.)
    if ((!bAbsolute && !bLong) || wstrOut.rfind(L"\\\\?\\", 0) == 0 ||
        wstrOut.rfind(L"\\\\.\\", 0) == 0)
        return true;
    const auto nFull = ::GetFullPathNameW(wstrOut.c_str(), 0, nullptr, nullptr);
    if (nFull == 0)
        return true; // left to the call to report
    std::wstring wstrFull(nFull, L'\0');
    const auto nDone = ::GetFullPathNameW(wstrOut.c_str(), nFull, wstrFull.data(), nullptr);
    if (nDone == 0 || nDone >= nFull)
        return true;
    wstrFull.resize(nDone);
    if (wstrFull.size() < kPlainLimit)
        wstrOut = std::move(wstrFull);
    else if (wstrFull.rfind(L"\\\\", 0) == 0) // \\server\share\...
        wstrOut = L"\\\\?\\UNC\\" + wstrFull.substr(2);
    else
        wstrOut = L"\\\\?\\" + wstrFull;
    return true;
}
} // namespace platform::win32
