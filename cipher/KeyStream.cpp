// SPDX-License-Identifier: MIT
#include "cipher/KeyStream.h"

#include <algorithm>

#include "cipher/ChaosStream.h"

KeyStream::KeyStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    const LONG nCount = std::max<LONG>(nPixels, 0);
    chaos.resize(static_cast<std::size_t>(nCount / 8 + 1));
    keyBits.resize(static_cast<std::size_t>(nCount) + 1);
    CChaosStream stream;
    stream.m_nChaosBytes = nCount / 8 + 1;
    stream.m_lpChaos = chaos.data();
    stream.m_lpKeyBits = keyBits.data();
    stream.Generate(x0, nArithmetic, nCount);
}
