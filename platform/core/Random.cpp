// SPDX-License-Identifier: MIT
#include "platform/core/Random.h"

#include <cstdint>
#include <ctime>

namespace
{
// A linear congruential generator whose bits 16..30 are the output: small,
// the same on every platform, and uniform enough for drawing keys.
std::uint32_t g_state = 1;
} // namespace

namespace platform
{
void SeedRandom(unsigned int seed)
{
    g_state = seed;
}

unsigned int MixSeed(std::uint64_t nValue)
{
    // The generator's first output moves by about one in 32768 per step of
    // its seed: a 32-bit finaliser in which every input bit changes about half
    // the output.
    std::uint32_t h = static_cast<std::uint32_t>(nValue) ^ static_cast<std::uint32_t>(nValue >> 32);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

unsigned int SeedFromSeconds(std::int64_t nSeconds)
{
    return MixSeed(static_cast<std::uint64_t>(nSeconds));
}

void SeedRandomFromClock()
{
    SeedRandom(SeedFromSeconds(static_cast<std::int64_t>(std::time(nullptr))));
}

int Random()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}
} // namespace platform
