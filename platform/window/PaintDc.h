// SPDX-License-Identifier: MIT
// The device context of painting: taken from the window for one paint
// message and given back when it goes.
#pragma once

#include "platform/core/Dc.h"
#include "platform/window/Wnd.h"

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd) : m_pWnd(pWnd), m_pDC(pWnd != nullptr ? pWnd->GetDC() : nullptr)
    {
        m_hDC = m_pDC != nullptr ? m_pDC->GetSafeHdc() : nullptr;
    }
    ~CPaintDC()
    {
        if (m_pDC != nullptr)
            m_pWnd->ReleaseDC(m_pDC);
    }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

private:
    CWnd* m_pWnd;
    CDC* m_pDC;
};
