// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>

#include <sys/random.h>

#include "platform/core/Random.h"

namespace platform
{
void SeedRandomFromSystem()
{
    std::uint32_t nSeed = 0;
    ssize_t n = -1;
    do
        n = getrandom(&nSeed, sizeof nSeed, 0);
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof nSeed))
        SeedRandom(MixSeed(nSeed));
    else
        SeedRandomFromClock();
}
} // namespace platform
