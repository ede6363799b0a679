// SPDX-License-Identifier: MIT
// Where the key stream starts to repeat, and with which period. The map's
// state is finite (a byte, or a double), so every stream is periodic from
// some point on: in 8-bit fixed point after at most 15 steps with period 1, 4
// or 10; in double arithmetic after up to some 10^8 steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

// Element i equals element i + nPeriod for every i >= nStart, and both are
// the smallest such numbers. bExact is false in the one case where the start
// could only be bounded: it then lies at or before nStart.
struct StreamCycle
{
    std::int64_t nStart = 0;
    std::int64_t nPeriod = 0;
    bool bExact = true;
};

struct KeyStreamCycles
{
    StreamCycle chaos;    // the chaos bytes, entry 0 being x0
    StreamCycle keyBits;  // the key bits, bit 0 being the top bit of x0
    StreamCycle rotation; // each pixel's right rotation, as the rotation mask records it
};

// Told now and then, during a search that takes seconds, how many steps of
// the map it has taken so far.
using StepProgress = std::function<void(std::int64_t nSteps)>;
// How many steps of the map pass between two calls of the progress.
inline constexpr std::int64_t kStepsBetweenProgress = std::int64_t{1} << 20;

// Nothing when the map's state does not repeat within about 10^10 steps (it
// does for every key byte; the bound only keeps the search finite).
std::optional<KeyStreamCycles> FindKeyStreamCycles(const CCipherKey& key,
                                                   ChaosArithmetic nArithmetic,
                                                   const StepProgress& progress = {});
// The same for streams whose state repeats soon: nothing unless the search
// finds the state's cycle within about nSteps steps (it finds every cycle
// whose start and period add up to nSteps / 2 or less).
std::optional<KeyStreamCycles>
FindKeyStreamCyclesWithin(const CCipherKey& key, ChaosArithmetic nArithmetic, std::int64_t nSteps);
