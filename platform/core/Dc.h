// SPDX-License-Identifier: MIT
// A device context as the drawing code sees it: a wrapper of a handle that the
// window's back end understands.
#pragma once

#include "platform/core/DrawDib.h"

class CDC
{
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    explicit CDC(HDC hDC) : m_hDC(hDC) {}
    HDC GetSafeHdc() const { return m_hDC; }
};
