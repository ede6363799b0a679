// SPDX-License-Identifier: MIT
#include "measure/WeakKeys.h"

#include "measure/StreamPeriod.h"

namespace
{
// A cycle of the rotations within the first pixels needs one of the chaos
// bytes within as many key bits; the search stops well after that.
constexpr std::int64_t kStateSteps = 2 * kShortStreamPixels;
} // namespace

KeyWeakness WeaknessOf(const CCipherKey& key, ChaosArithmetic nArithmetic)
{
    if (key.x0 == 0)
        return KeyWeakness::ZeroX0;
    if (key.Alpha + key.Beta == 8)
        return KeyWeakness::SumEight;
    const std::optional<KeyStreamCycles> cycles =
        FindKeyStreamCyclesWithin(key, nArithmetic, kStateSteps);
    if (cycles && cycles->rotation.nStart + cycles->rotation.nPeriod <= kShortStreamPixels)
        return KeyWeakness::ShortStream;
    return KeyWeakness::None;
}
