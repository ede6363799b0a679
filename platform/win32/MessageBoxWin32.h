// SPDX-License-Identifier: MIT
// Message boxes as Windows shows them: MessageBoxW with the caption (already
// the application title unless the caller gave one), the icon and buttons
// the box type asks for, owned by the given window.
#pragma once

#include "platform/core/MessageBox.h"

class CWin32MessageBoxService : public CMessageBoxService
{
public:
    // The owner is an HWND; without one the box is owned by the thread's
    // active window and keeps all the program's windows waiting.
    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;
};
