// SPDX-License-Identifier: MIT
// rand_s is declared only when this is defined before the C library's header.
#define _CRT_RAND_S
#include <stdlib.h>

#include "platform/core/Random.h"

namespace platform
{
void SeedRandomFromSystem()
{
    unsigned int nSeed = 0;
    if (rand_s(&nSeed) == 0)
        SeedRandom(MixSeed(nSeed));
    else
        SeedRandomFromClock();
}
} // namespace platform
