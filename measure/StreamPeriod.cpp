// SPDX-License-Identifier: MIT
#include "measure/StreamPeriod.h"

#include <vector>

#include "cipher/ChaosCursor.h"
#include "cipher/ChaosMap.h"
#include "cipher/RotationCipher.h"

namespace
{
constexpr std::int64_t kMaxSteps = std::int64_t{1} << 34;
// How far before the bound on a start the search for the true start looks.
constexpr std::int64_t kStartWindowBytes = 1024;

// Counts the steps of every source of one search and passes the count on to
// its progress now and then.
class CStepMeter
{
public:
    explicit CStepMeter(const StepProgress& progress) : m_progress(progress) {}

    void Step(std::int64_t n = 1)
    {
        const std::int64_t nBefore = m_nSteps / kStepsBetweenProgress;
        m_nSteps += n;
        if (m_nSteps / kStepsBetweenProgress != nBefore && m_progress)
            m_progress(m_nSteps);
    }

private:
    const StepProgress& m_progress;
    std::int64_t m_nSteps = 0;
};

// The chaos bytes as a sequence: Next gives the byte at the cursor and
// moves on.
class ChaosBytes
{
public:
    ChaosBytes(const CChaosCursor& cursor, CStepMeter& meter) : m_cursor(cursor), m_pMeter(&meter)
    {
    }

    BYTE Next()
    {
        m_pMeter->Step();
        const BYTE nOut = m_cursor.Byte();
        m_cursor.Next();
        return nOut;
    }

    void Skip(std::int64_t n)
    {
        m_pMeter->Step(n);
        m_cursor.Skip(n);
    }

    // The state from which the next byte follows.
    bool SameState(const ChaosBytes& other) const { return m_cursor.SameStateAs(other.m_cursor); }

private:
    CChaosCursor m_cursor;
    CStepMeter* m_pMeter; // shared by the copies
};

// The key bits, most significant bit of each chaos byte first.
class KeyBitSource
{
public:
    explicit KeyBitSource(const ChaosBytes& bytes) : m_bytes(bytes) {}

    int Next()
    {
        if (m_nBit == 8)
        {
            m_nByte = m_bytes.Next();
            m_nBit = 0;
        }
        return static_cast<int>(KeyBitOf(m_nByte, m_nBit++));
    }

    void Skip(std::int64_t n)
    {
        for (; n > 0 && m_nBit < 8; --n)
            Next();
        m_bytes.Skip(n / 8);
        for (n %= 8; n > 0; --n)
            Next();
    }

private:
    ChaosBytes m_bytes;
    BYTE m_nByte = 0;
    LONG m_nBit = 8; // the next bit's place in m_nByte; 8: read the next byte
};

// Each pixel's right rotation, from its key bit and the next one.
class RotationSource
{
public:
    RotationSource(const ChaosBytes& bytes, const CCipherKey& key)
        : m_bits(bytes), m_key(key), m_nNextBit(m_bits.Next())
    {
    }

    int Next()
    {
        const int nBit = m_nNextBit;
        m_nNextBit = m_bits.Next();
        return RightRotation(static_cast<BYTE>(nBit), static_cast<BYTE>(m_nNextBit), m_key);
    }

    void Skip(std::int64_t n)
    {
        if (n <= 0)
            return;
        m_bits.Skip(n - 1);
        m_nNextBit = m_bits.Next();
    }

private:
    KeyBitSource m_bits;
    CCipherKey m_key;
    int m_nNextBit;
};

// Brent's cycle search on the map's state: the first index from which the
// states repeat, and the length of their cycle.
std::optional<StreamCycle> FindStateCycle(const ChaosBytes& start, std::int64_t nMaxSteps)
{
    std::int64_t nPower = 1, nLength = 1;
    ChaosBytes tortoise = start, hare = start;
    hare.Next();
    while (!tortoise.SameState(hare))
    {
        if (nPower == nLength)
        {
            if (nPower >= nMaxSteps)
                return std::nullopt;
            tortoise = hare;
            nPower *= 2;
            nLength = 0;
        }
        hare.Next();
        ++nLength;
    }
    tortoise = start;
    hare = start;
    hare.Skip(nLength);
    std::int64_t nStart = 0;
    while (!tortoise.SameState(hare))
    {
        tortoise.Next();
        hare.Next();
        ++nStart;
    }
    return StreamCycle{nStart, nLength, true};
}

std::vector<std::int64_t> PrimeFactors(std::int64_t n)
{
    std::vector<std::int64_t> factors;
    for (std::int64_t p = 2; p * p <= n; ++p)
        if (n % p == 0)
        {
            factors.push_back(p);
            while (n % p == 0)
                n /= p;
        }
    if (n > 1)
        factors.push_back(n);
    return factors;
}

// Whether element i equals element i + nShift for the nCount elements from
// the source's position on.
template <typename Source>
bool Repeats(const Source& from, std::int64_t nShift, std::int64_t nCount)
{
    Source a = from, b = from;
    b.Skip(nShift);
    for (std::int64_t i = 0; i < nCount; ++i)
        if (a.Next() != b.Next())
            return false;
    return true;
}

// The exact cycle of a sequence known to repeat with period bound.nPeriod
// from bound.nStart on. window is the sequence at position nWindow, at or
// before bound.nStart: the true start is searched from there.
template <typename Source>
StreamCycle RefineCycle(const Source& window, std::int64_t nWindow, const StreamCycle& bound)
{
    Source atStart = window;
    atStart.Skip(bound.nStart - nWindow);
    // The least period divides every period: take out prime factors while
    // what is left still repeats over one whole period.
    std::int64_t nPeriod = bound.nPeriod;
    for (const std::int64_t q : PrimeFactors(bound.nPeriod))
        while (nPeriod % q == 0 && Repeats(atStart, nPeriod / q, nPeriod))
            nPeriod /= q;
    // The start is one past the last element before the bound that differs
    // from the one a period later.
    Source a = window, b = window;
    b.Skip(nPeriod);
    std::int64_t nStart = nWindow;
    bool bFound = false;
    for (std::int64_t i = nWindow; i < bound.nStart; ++i)
        if (a.Next() != b.Next())
        {
            nStart = i + 1;
            bFound = true;
        }
    return StreamCycle{nStart, nPeriod, bFound || nWindow == 0};
}

std::optional<KeyStreamCycles> FindCycles(const CCipherKey& key, ChaosArithmetic nArithmetic,
                                          const StepProgress& progress, std::int64_t nMaxSteps)
{
    CStepMeter meter(progress);
    const ChaosBytes start(CChaosCursor(key.x0, nArithmetic), meter);
    const std::optional<StreamCycle> state = FindStateCycle(start, nMaxSteps);
    if (!state)
        return std::nullopt;
    // The bytes follow from the states, so they repeat at least as the states do.
    const std::int64_t nWindow = std::max<std::int64_t>(0, state->nStart - kStartWindowBytes);
    ChaosBytes window = start;
    window.Skip(nWindow);

    KeyStreamCycles cycles;
    cycles.chaos = RefineCycle(window, nWindow, *state);
    // A key bit and a pixel's two key bits repeat as soon as their bytes do.
    const StreamCycle bitBound{8 * cycles.chaos.nStart, 8 * cycles.chaos.nPeriod, true};
    cycles.keyBits = RefineCycle(KeyBitSource(window), 8 * nWindow, bitBound);
    cycles.rotation = RefineCycle(RotationSource(window, key), 8 * nWindow, bitBound);
    cycles.keyBits.bExact = cycles.keyBits.bExact && cycles.chaos.bExact;
    cycles.rotation.bExact = cycles.rotation.bExact && cycles.chaos.bExact;
    return cycles;
}
} // namespace

std::optional<KeyStreamCycles> FindKeyStreamCycles(const CCipherKey& key,
                                                   ChaosArithmetic nArithmetic,
                                                   const StepProgress& progress)
{
    return FindCycles(key, nArithmetic, progress, kMaxSteps);
}

std::optional<KeyStreamCycles>
FindKeyStreamCyclesWithin(const CCipherKey& key, ChaosArithmetic nArithmetic, std::int64_t nSteps)
{
    return FindCycles(key, nArithmetic, {}, nSteps);
}
