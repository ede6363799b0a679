// SPDX-License-Identifier: MIT
// The platform's services over Win32, installed while the object lives: the
// system's message boxes and DIB drawing.
#pragma once

#include "platform/win32/DrawDibWin32.h"
#include "platform/win32/MessageBoxWin32.h"

namespace platform::win32
{
class CServices
{
public:
    CServices();
    ~CServices();
    CServices(const CServices&) = delete;
    CServices& operator=(const CServices&) = delete;

private:
    CWin32MessageBoxService m_boxes;
    CWin32DrawDibService m_drawing;
};
} // namespace platform::win32
