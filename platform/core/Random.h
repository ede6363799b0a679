// SPDX-License-Identifier: MIT
// The pseudo-random source of the key: integers from 0 to 32767, seeded once
// per run from the calendar time in whole seconds.
#pragma once

#include <cstdint>

namespace platform
{
constexpr int RandMax = 32767;
void SeedRandom(unsigned int seed);
// The seed of a run started at that calendar time in whole seconds: runs in
// different seconds draw different keys, runs in the same second the same.
unsigned int SeedFromSeconds(std::int64_t nSeconds);
// Seeds with SeedFromSeconds of the current calendar time.
void SeedRandomFromClock();
// The next number, uniformly distributed over 0 to RandMax.
int Random();
} // namespace platform
