// SPDX-License-Identifier: MIT
#include "cipher/ChaosCursor.h"

#include <array>

#include "cipher/ChaosMap.h"

CChaosCursor::CChaosCursor(BYTE x0, ChaosArithmetic nArithmetic)
    : m_bFixed8(nArithmetic == Fixed8), m_nState(x0),
      m_dState(static_cast<double>(x0) / kChaosLevels), m_nByte(x0)
{
}

void CChaosCursor::Next()
{
    if (m_bFixed8)
    {
        m_nState = Fixed8Table()[m_nState];
        m_nByte = m_nState;
        return;
    }
    m_dState = StepInStream(m_dState);
    m_nByte = ChaosByteOf(m_dState);
}

void CChaosCursor::Skip(std::int64_t n)
{
    for (std::int64_t i = 0; i < n; ++i)
        Next();
}

void CChaosCursor::Fill(LPBYTE lpOut, std::size_t n)
{
    if (n == 0)
        return;
    lpOut[0] = m_nByte;
    if (m_bFixed8)
    {
        const std::array<BYTE, 256>& next = Fixed8Table();
        BYTE a = m_nState;
        for (std::size_t i = 1; i < n; ++i)
            lpOut[i] = a = next[a];
        m_nState = m_nByte = a;
        return;
    }
    double v = m_dState;
    for (std::size_t i = 1; i < n; ++i)
    {
        v = StepInStream(v);
        lpOut[i] = ChaosByteOf(v);
    }
    m_dState = v;
    m_nByte = lpOut[n - 1];
}

bool CChaosCursor::ZeroFromHere() const
{
    return m_bFixed8 ? m_nState == 0 : m_dState == 0.0;
}

bool CChaosCursor::SameStateAs(const CChaosCursor& other) const
{
    if (m_bFixed8 != other.m_bFixed8)
        return ZeroFromHere() && other.ZeroFromHere();
    return m_bFixed8 ? m_nState == other.m_nState : m_dState == other.m_dState;
}
