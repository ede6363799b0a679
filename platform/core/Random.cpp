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

void SeedRandomFromClock()
{
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
}

int Random()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}
} // namespace platform
