// SPDX-License-Identifier: MIT
// The application: runs the main window as a modal dialog, then ends.
#pragma once

#include "platform/window/WinApp.h"

class CCipherApp : public CWinApp
{
public:
    CCipherApp();
    ~CCipherApp() override;

    BOOL InitInstance() override;

protected:
    const MessageMap& GetMessageMap() const override;
};
