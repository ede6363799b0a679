// SPDX-License-Identifier: MIT
// Message boxes in the page: a modal <dialog> with the caption, the icon and
// the buttons the box type asks for, waited for by the event loop.
#pragma once

#include "platform/core/MessageBox.h"

class CWebMessageBoxService : public CMessageBoxService
{
public:
    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;
};
