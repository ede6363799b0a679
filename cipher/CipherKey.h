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
