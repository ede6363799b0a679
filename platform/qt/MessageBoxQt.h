// SPDX-License-Identifier: MIT
// Message boxes as Qt shows them: the caption, the icon and the buttons that
// the box type asks for, owned by the given window (the active one without).
#pragma once

#include "platform/core/MessageBox.h"

class CQtMessageBoxService : public CMessageBoxService
{
public:
    // The owner is a QWidget, or null.
    int Show(const std::string& strText, const std::string& strCaption, UINT nType,
             void* pOwner) override;
};
