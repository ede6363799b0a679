#include "cipher/ChaosStream.h"

#include <cmath>

BYTE CChaosStream::Step8(BYTE a) const
{
    const double dLevels = static_cast<double>(m_nLevels);
    const double x = static_cast<double>(a) / dLevels;
    double t = 1.0 - x;
    t = t * kMu;
    t = t * x;
    t = t * dLevels;
    return static_cast<BYTE>(static_cast<long long>(t));
}

double CChaosStream::StepIeee(double v)
{
    if (v > 1.0 || v < 0.0 || std::isnan(v))
        return 0.0;
    double t = 1.0 - v;
    t = t * kMu;
    t = t * v;
    return t;
}

void CChaosStream::Generate(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    m_lpChaos[0] = x0;
    if (nArithmetic == Fixed8)
    {
        for (LONG i = 1; i < m_nChaosBytes; ++i)
            m_lpChaos[i] = Step8(m_lpChaos[i - 1]);
    }
    else
    {
        const double dLevels = static_cast<double>(m_nLevels);
        double v = static_cast<double>(x0) / dLevels;
        for (LONG i = 1; i < m_nChaosBytes; ++i)
        {
            v = StepIeee(v);
            m_lpChaos[i] = static_cast<BYTE>(static_cast<long long>(dLevels * v));
        }
    }
    for (LONG n = 0; n >= 0 && n <= nPixels; ++n)
        m_lpKeyBits[n] = (m_lpChaos[n / 8] >> (7 - n % 8)) & 1;
}
