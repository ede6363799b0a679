// SPDX-License-Identifier: MIT
#include "platform/win32/DialogTemplateWin32.h"

#include <string>

#include "platform/core/PathWin32.h"
#include "platform/win32/ScrollViewWin32.h"
// (last: after our headers, whose names its macros would take)
#include "platform/core/WindowsApi.h"

namespace
{
using Words = std::vector<std::uint16_t>;

void PutDword(Words& words, std::uint32_t dw)
{
    words.push_back(static_cast<std::uint16_t>(dw & 0xFFFF));
    words.push_back(static_cast<std::uint16_t>(dw >> 16));
}

void PutShort(Words& words, short n)
{
    words.push_back(static_cast<std::uint16_t>(n));
}

// A NUL-terminated UTF-16 string.
void PutText(Words& words, const char* lpszText)
{
    const std::string str = lpszText != nullptr ? lpszText : "";
    std::wstring wstr;
    if (!platform::win32::WideFromUtf8(str, wstr))
        wstr.clear();
    words.insert(words.end(), wstr.begin(), wstr.end());
    words.push_back(0);
}

// An icon control's text names its resource; all digits name it by number.
bool IsOrdinal(const char* lpszText)
{
    const std::string str = lpszText != nullptr ? lpszText : "";
    if (str.empty() || str.size() > 5)
        return false;
    for (char ch : str)
        if (ch < '0' || ch > '9')
            return false;
    return std::stoul(str) <= 0xFFFF;
}

std::uint16_t ClassAtom(ControlClass nClass)
{
    switch (nClass)
    {
    case ControlClass::Button:
        return 0x0080;
    case ControlClass::Edit:
        return 0x0081;
    case ControlClass::Static:
    case ControlClass::View: // named, not an atom
        return 0x0082;
    }
    return 0x0082;
}
} // namespace

namespace platform::win32
{
std::vector<std::uint16_t> DialogTemplateWords(const DialogTemplate& dlgTemplate)
{
    Words words;
    PutDword(words, dlgTemplate.dwStyle | DS_CENTER);
    PutDword(words, dlgTemplate.dwExStyle);
    words.push_back(static_cast<std::uint16_t>(dlgTemplate.items.size()));
    PutShort(words, 0);
    PutShort(words, 0);
    PutShort(words, dlgTemplate.cx);
    PutShort(words, dlgTemplate.cy);
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    PutText(words, dlgTemplate.lpszCaption);
    if ((dlgTemplate.dwStyle & DS_SETFONT) != 0)
    {
        words.push_back(static_cast<std::uint16_t>(dlgTemplate.nPointSize));
        PutText(words, dlgTemplate.lpszFaceName);
    }
    for (const DialogItem& item : dlgTemplate.items)
    {
        if (words.size() % 2 != 0)
            words.push_back(0);
        // A view has both scroll bars, which the system shows only where needed.
        const bool bView = item.nClass == ControlClass::View;
        PutDword(words,
                 item.dwStyle | WS_CHILD | WS_VISIBLE | (bView ? WS_HSCROLL | WS_VSCROLL : 0));
        PutDword(words, 0);
        PutShort(words, item.x);
        PutShort(words, item.y);
        PutShort(words, item.cx);
        PutShort(words, item.cy);
        words.push_back(static_cast<std::uint16_t>(item.nID));
        if (bView)
        {
            PutText(words, kScrollViewClass);
        }
        else
        {
            words.push_back(0xFFFF);
            words.push_back(ClassAtom(item.nClass));
        }
        if (KindOf(item) == ControlKind::Icon && IsOrdinal(item.lpszText))
        {
            words.push_back(0xFFFF);
            words.push_back(static_cast<std::uint16_t>(std::stoul(item.lpszText)));
        }
        else
        {
            PutText(words, item.lpszText);
        }
        words.push_back(0); // no creation data
    }
    return words;
}
} // namespace platform::win32
