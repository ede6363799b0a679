// SPDX-License-Identifier: MIT
// The pseudo-random source of the key: integers from 0 to 32767, seeded once
// per run: the window from the calendar time in whole seconds, vorn-cli from
// the system's entropy source or from the number it is given.
#pragma once

#include <cstdint>

namespace platform
{
constexpr int RandMax = 32767;
void SeedRandom(unsigned int seed);
// A seed from any number: the generator's first output moves slowly with its
// seed, so numbers a step apart (seconds of the clock, --seed 1, 2, 3) are
// mixed first, and draw unrelated keys.
unsigned int MixSeed(std::uint64_t nValue);
// The seed of a run started at that calendar time in whole seconds: runs in
// different seconds draw different keys, runs in the same second the same.
unsigned int SeedFromSeconds(std::int64_t nSeconds);
// Seeds with SeedFromSeconds of the current calendar time.
void SeedRandomFromClock();
// Seeds from the system's entropy source (getrandom, rand_s), so that runs in
// the same second differ; from the clock when the source fails.
void SeedRandomFromSystem();
// The next number, uniformly distributed over 0 to RandMax.
int Random();
} // namespace platform
