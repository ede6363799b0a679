// SPDX-License-Identifier: MIT
#include "platform/window/MessageMap.h"

const MessageMap& CCmdTarget::GetMessageMap() const
{
    static const MessageMap empty;
    return empty;
}

bool CCmdTarget::DispatchMapped(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    for (const MessageMapEntry& entry : GetMessageMap())
    {
        if (entry.nMessage != nMessage)
            continue;
        if (nMessage == WM_COMMAND && entry.nID != LOWORD(wParam))
            continue;
        lResult = entry.pfn(*this, wParam, lParam);
        return true;
    }
    return false;
}
