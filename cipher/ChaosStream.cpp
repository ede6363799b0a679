// SPDX-License-Identifier: MIT
#include "cipher/ChaosStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cipher/ByteKernels.h"
#include "platform/core/StdCompat.h"

namespace
{
// StepIeee, with its guard tested on the bits of v: the doubles from +0 to 1
// are exactly those whose bits are 0 to those of 1.0. The test on integers
// leaves the floating-point units to the chain of steps, which bounds the
// stream; any other v takes the guard of StepIeee itself.
inline double StepIeeeInStream(double v)
{
    if (stdcompat::bit_cast<std::uint64_t>(v) <= stdcompat::bit_cast<std::uint64_t>(1.0)) [[likely]]
        return StepInStream(v);
    return CChaosStream::StepIeee(v);
}

// Key bits nFrom to nTo - 1 (at most 8 of them, within one chaos byte c).
void WriteKeyBits(LPBYTE lpKeyBits, std::size_t nFrom, std::size_t nTo, BYTE c)
{
    std::memcpy(lpKeyBits + nFrom, kKeyBitsOfByte[c].data() + nFrom % 8, nTo - nFrom);
}

// Fills n bytes with the pattern of nPattern bytes repeated from its start.
void FillRepeating(LPBYTE lpOut, std::size_t n, const BYTE* lpPattern, std::size_t nPattern)
{
    if (n == 0)
        return;
    const std::size_t nFirst = n < nPattern ? n : nPattern;
    std::memcpy(lpOut, lpPattern, nFirst);
    // Double the written run (a whole number of patterns) up to a block that
    // the caches hold, then copy that block over the rest.
    std::size_t nDone = nFirst;
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    while (nDone < n && nDone < kBlock)
    {
        const std::size_t nCopy = nDone < n - nDone ? nDone : n - nDone;
        std::memcpy(lpOut + nDone, lpOut, nCopy);
        nDone += nCopy;
    }
    const std::size_t nBlock = nDone;
    const bool bAroundCaches = n >= kernels::kStreamingBytes;
    while (nDone < n)
    {
        const std::size_t nCopy = nBlock < n - nDone ? nBlock : n - nDone;
        kernels::CopyBytes(lpOut + nDone, lpOut, nCopy, bAroundCaches);
        nDone += nCopy;
    }
}
} // namespace

// The double step on a / L, reduced to a byte: ((1 - x) * mu) * x * L, truncated.
BYTE CChaosStream::Step8(BYTE a) const
{
    const double dLevels = static_cast<double>(m_nLevels);
    return ChaosByteOf(StepInStream(static_cast<double>(a) / dLevels), dLevels);
}

std::array<BYTE, 256> CChaosStream::Step8Table() const
{
    std::array<BYTE, 256> next{};
    for (unsigned a = 0; a < 256; ++a)
        next[a] = Step8(static_cast<BYTE>(a));
    return next;
}

double CChaosStream::StepIeee(double v)
{
    if (v > 1.0 || v < 0.0 || std::isnan(v))
        return 0.0;
    return StepInStream(v);
}

void CChaosStream::Generate(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    m_lpChaos[0] = x0;
    const std::size_t nChaos = m_nChaosBytes > 1 ? static_cast<std::size_t>(m_nChaosBytes) : 1;
    const std::size_t nKeyBits = nPixels >= 0 ? static_cast<std::size_t>(nPixels) + 1 : 0;
    // Chaos bytes whose 8 key bits are all wanted.
    const std::size_t nWhole = std::min(nChaos, nKeyBits / 8);
    if (nArithmetic == Fixed8)
    {
        GenerateFixed8(nChaos, nKeyBits);
        return;
    }

    // Each key bit depends only on its chaos byte, so the key bits are
    // written beside the chain of map steps, which bounds the time.
    const double dLevels = static_cast<double>(m_nLevels);
    BYTE* const lpChaos = m_lpChaos;
    BYTE* const lpKeyBits = m_lpKeyBits;
    double v = static_cast<double>(x0) / dLevels;
    if (nWhole > 0)
        WriteKeyBits(lpKeyBits, 0, 8, x0);
    std::size_t i = 1;
    for (; i < nWhole; ++i)
    {
        v = StepIeeeInStream(v);
        const BYTE c = ChaosByteOf(v, dLevels);
        lpChaos[i] = c;
        std::memcpy(lpKeyBits + 8 * i, kKeyBitsOfByte[c].data(), 8);
    }
    for (; i < nChaos; ++i)
    {
        v = StepIeeeInStream(v);
        lpChaos[i] = ChaosByteOf(v, dLevels);
    }
    ExpandKeyBits(8 * nWhole, nKeyBits);
}

void CChaosStream::ExpandKeyBits(std::size_t nFrom, std::size_t nTo)
{
    while (nFrom < nTo)
    {
        const std::size_t nEnd = std::min(nTo, (nFrom / 8 + 1) * 8);
        WriteKeyBits(m_lpKeyBits, nFrom, nEnd, m_lpChaos[nFrom / 8]);
        nFrom = nEnd;
    }
}

// A byte map sends every start into a cycle within at most 256 steps, so
// the chaos bytes are a short prefix and then one period again and again
// (the map of 256 levels reaches a cycle of 1, 4 or 10 bytes within 15
// steps), and so are the key bits: only the prefix and one period are
// computed.
void CChaosStream::GenerateFixed8(std::size_t nChaos, std::size_t nKeyBits)
{
    const std::array<BYTE, 256> next = Step8Table();

    std::array<int, 256> seenAt;
    seenAt.fill(-1);
    seenAt[m_lpChaos[0]] = 0;
    std::size_t nCycleStart = 0, nPeriod = 0, i = 1;
    for (; i < nChaos; ++i)
    {
        const BYTE c = next[m_lpChaos[i - 1]];
        if (seenAt[c] >= 0)
        {
            nCycleStart = static_cast<std::size_t>(seenAt[c]);
            nPeriod = i - nCycleStart;
            break;
        }
        seenAt[c] = static_cast<int>(i);
        m_lpChaos[i] = c;
    }
    if (nPeriod == 0) // the array ends before the cycle closes
    {
        ExpandKeyBits(0, nKeyBits);
        return;
    }
    FillRepeating(m_lpChaos + i, nChaos - i, m_lpChaos + nCycleStart, nPeriod);

    // Key bits of the prefix, then the key bits of one period repeated.
    const std::size_t nPrefixBits = std::min(nKeyBits, 8 * nCycleStart);
    ExpandKeyBits(0, nPrefixBits);
    if (nPrefixBits == nKeyBits)
        return;
    std::array<BYTE, std::size_t{8} * 256> period{};
    WriteKeyBitsOf(m_lpChaos + nCycleStart, nPeriod, period.data());
    FillRepeating(m_lpKeyBits + nPrefixBits, nKeyBits - nPrefixBits, period.data(), 8 * nPeriod);
}
