// SPDX-License-Identifier: MIT
// A key stream that owns its arrays: the chaos bytes and key bits that the
// key byte and arithmetic give for a pixel count, exactly as the workbench
// generates them into its own arrays.
#pragma once

#include <span>
#include <vector>

#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

struct KeyStream
{
    std::vector<BYTE> chaos;   // nPixels / 8 + 1 bytes, entry 0 = x0
    std::vector<BYTE> keyBits; // nPixels + 1 bits, each 0 or 1

    // nPixels from 0 to 2^31 - 2; a negative count is taken as 0.
    KeyStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels);
};
