// SPDX-License-Identifier: MIT
// The logistic-map key stream: chaos bytes iterated from x0 with mu = 3.99, in
// 8-bit fixed point or IEEE double arithmetic, and the key bits read from
// them most significant bit first. The stream borrows its two arrays: it
// fills them and never sizes or frees them (OwningChaosStream owns a pair).
#pragma once

#include <array>

#include "cipher/ChaosMap.h"
#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

class CChaosStream
{
public:
    LONG m_nLevels = kChaosLevels; // a state byte a stands for a / m_nLevels
    LONG m_nChaosBytes = 0;        // pixel count / 8 + 1
    LPBYTE m_lpChaos = nullptr;    // m_nChaosBytes entries, entry 0 = x0 (borrowed)
    LPBYTE m_lpKeyBits = nullptr;  // pixel count + 1 entries, each 0 or 1 (borrowed)

    // One step of the 8-bit map: ((1 - a/L) * mu) * (a/L) * L, truncated.
    BYTE Step8(BYTE a) const;
    // Step8 of every state byte.
    std::array<BYTE, 256> Step8Table() const;
    // One step of the double map; 0.0 for a state outside [0, 1] or not a number.
    static double StepIeee(double v);
    // Fills m_lpChaos (m_nChaosBytes entries) and nPixels + 1 key bits.
    void Generate(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels);

private:
    // Key bits nFrom to nTo - 1 from the chaos bytes.
    void ExpandKeyBits(std::size_t nFrom, std::size_t nTo);
    // Generate in 8-bit fixed point, after entry 0.
    void GenerateFixed8(std::size_t nChaos, std::size_t nKeyBits);
};
