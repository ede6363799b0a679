// SPDX-License-Identifier: MIT
#include <cstdint>

#include <unistd.h>

#include "platform/core/Random.h"

namespace platform
{
void SeedRandomFromSystem()
{
    // getentropy takes the bytes from the system's source (getrandom on
    // Linux, the crypto service under node and in a browser), waiting out
    // interruptions itself.
    std::uint32_t nSeed = 0;
    if (getentropy(&nSeed, sizeof nSeed) == 0)
        SeedRandom(MixSeed(nSeed));
    else
        SeedRandomFromClock();
}
} // namespace platform
