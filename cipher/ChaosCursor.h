// SPDX-License-Identifier: MIT
// One key stream read chaos byte by chaos byte, from entry 0 (x0) on, with no
// array: the bytes of CChaosStream::Generate, for readers that walk a stream
// further than they keep it (the key searches, the stream's period).
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

class CChaosCursor
{
public:
    CChaosCursor(BYTE x0, ChaosArithmetic nArithmetic);

    // The chaos byte at the cursor; Next moves to the following one.
    BYTE Byte() const { return m_nByte; }
    void Next();
    // Moves n bytes on.
    void Skip(std::int64_t n);
    // Writes n bytes: the one at the cursor and the n - 1 after it, on which
    // the cursor then stays.
    void Fill(LPBYTE lpOut, std::size_t n);
    // True when every chaos byte from here on is 0 (the map's fixed point).
    bool ZeroFromHere() const;
    // True when both cursors will give the same bytes from here on.
    bool SameStateAs(const CChaosCursor& other) const;

private:
    bool m_bFixed8;
    BYTE m_nState;   // 8-bit arithmetic: the state byte
    double m_dState; // IEEE arithmetic: the state carried from step to step
    BYTE m_nByte;
};
