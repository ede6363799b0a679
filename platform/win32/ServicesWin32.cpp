// SPDX-License-Identifier: MIT
#include "platform/win32/ServicesWin32.h"

namespace platform::win32
{
CServices::CServices()
{
    SetMessageBoxService(&m_boxes);
    SetDrawDibService(&m_drawing);
}

CServices::~CServices()
{
    SetDrawDibService(nullptr);
    SetMessageBoxService(nullptr);
}
} // namespace platform::win32
