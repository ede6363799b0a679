// SPDX-License-Identifier: MIT
#include "platform/win32/MessageBoxWin32.h"

#include <limits>

// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

namespace
{
// The UTF-16 form of a text; a text that is not UTF-8 (bytes from elsewhere)
// is still shown, each faulty sequence as U+FFFD.
std::wstring WideText(const std::string& strUtf8)
{
    if (strUtf8.empty() ||
        strUtf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    const int nBytes = static_cast<int>(strUtf8.size());
    const int nChars = ::MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), nBytes, nullptr, 0);
    if (nChars <= 0)
        return {};
    std::wstring wstr(static_cast<std::size_t>(nChars), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, strUtf8.data(), nBytes, wstr.data(), nChars);
    return wstr;
}

// What a box answers when it could not be shown: its last button, as a box
// closed without a choice does.
int LastButton(UINT nType)
{
    switch (nType & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}
} // namespace

int CWin32MessageBoxService::Show(const std::string& strText, const std::string& strCaption,
                                  UINT nType, void* pOwner)
{
    // Only the buttons and icon are the caller's to choose.
    UINT nStyle = nType & (MB_TYPEMASK | MB_ICONMASK);
    HWND hOwner = static_cast<HWND>(pOwner);
    if (hOwner == nullptr)
    {
        hOwner = ::GetActiveWindow();
        nStyle |= MB_TASKMODAL;
    }
    const int nResult =
        ::MessageBoxW(hOwner, WideText(strText).c_str(), WideText(strCaption).c_str(), nStyle);
    return nResult != 0 ? nResult : LastButton(nType);
}
