// SPDX-License-Identifier: MIT
// The pseudo-random source of the key: integers from 0 to 32767, seeded once
// per run from the calendar time in whole seconds.
#pragma once

namespace platform
{
constexpr int RandMax = 32767;
void SeedRandom(unsigned int seed);
// Seeds with the current calendar time in whole seconds.
void SeedRandomFromClock();
// The next number, uniformly distributed over 0 to RandMax.
int Random();
} // namespace platform
