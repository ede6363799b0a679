// SPDX-License-Identifier: MIT
// Keys that a lab must not hand out: their cipher leaves the picture visible,
// or its decryption ambiguous.
#pragma once

#include <cstdint>

#include "cipher/CipherKey.h"

enum class KeyWeakness
{
    None,
    ZeroX0,      // x0 = 0: every key bit is 0, every pixel turns right by Alpha
    SumEight,    // Alpha + Beta = 8: a pixel whose next key bit is 1 is not turned at all
    ShortStream, // the rotations repeat within the first kShortStreamPixels pixels
};

inline constexpr std::int64_t kShortStreamPixels = 64;

KeyWeakness WeaknessOf(const CCipherKey& key, ChaosArithmetic nArithmetic);
