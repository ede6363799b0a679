// SPDX-License-Identifier: MIT
// The key: two small rotation amounts and the initial state byte of the map.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

struct CCipherKey
{
    BYTE Alpha = 0; // base rotation of every pixel, 1 to 7
    BYTE Beta = 0;  // added when the pixel's following key bit is 1, 1 to 7
    BYTE x0 = 0;    // initial state byte of the logistic map, any value

    // True exactly when Alpha and Beta are both 1 to 7; x0 and the sum play no part.
    bool IsValid() const;
    // Draws x0, then Beta, then Alpha from the platform's random source.
    static CCipherKey DrawRandom();
};

// The arithmetic of the logistic map. Any value other than Fixed8 acts as Ieee.
enum ChaosArithmetic : std::int32_t
{
    Fixed8 = 0,
    Ieee = 1,
};

// A key together with the arithmetic of its key stream: what must be known to
// encrypt or decrypt.
struct FullKey
{
    CCipherKey key;
    ChaosArithmetic nArithmetic = Ieee;

    friend bool operator==(const FullKey& a, const FullKey& b)
    {
        return a.key.Alpha == b.key.Alpha && a.key.Beta == b.key.Beta && a.key.x0 == b.key.x0 &&
               (a.nArithmetic == Fixed8) == (b.nArithmetic == Fixed8);
    }
};

// The largest number the hosts take for x0, as the key dialog admits it;
// the key keeps its low 8 bits.
inline constexpr UINT kMaxX0Number = 65535;
