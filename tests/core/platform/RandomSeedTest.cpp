// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "cipher/CipherKey.h"
#include "platform/core/Random.h"

namespace
{
CCipherKey FirstKeyOfARunAt(std::int64_t nSeconds)
{
    platform::SeedRandom(platform::SeedFromSeconds(nSeconds));
    return CCipherKey::DrawRandom();
}

bool operator==(const CCipherKey& a, const CCipherKey& b)
{
    return a.Alpha == b.Alpha && a.Beta == b.Beta && a.x0 == b.x0;
}

// Seeded with the bare seconds, runs a second apart drew the same first key
// for about 39 seconds in a row.
TEST(RandomSeed, RunsInDifferentSecondsDrawDifferentFirstKeys)
{
    for (const std::int64_t nStart : {std::int64_t{0}, std::int64_t{1'800'000'000},
                                      std::int64_t{4'294'967'000}, std::int64_t{1} << 40})
    {
        SCOPED_TRACE(nStart);
        std::set<int> x0s;
        int nSameX0 = 0;
        CCipherKey previous = FirstKeyOfARunAt(nStart);
        for (std::int64_t n = nStart + 1; n < nStart + 600; ++n)
        {
            const CCipherKey key = FirstKeyOfARunAt(n);
            EXPECT_FALSE(key == previous) << n;
            EXPECT_TRUE(key.IsValid());
            x0s.insert(key.x0);
            nSameX0 += key.x0 == previous.x0 ? 1 : 0;
            previous = key;
        }
        // x0 spread over its 256 values from one second to the next, not drifting.
        EXPECT_GT(x0s.size(), 200u);
        EXPECT_LT(nSameX0, 12);
        // The same second gives the same key.
        EXPECT_TRUE(FirstKeyOfARunAt(nStart + 7) == FirstKeyOfARunAt(nStart + 7));
    }
}
} // namespace

// Two runs in the same second draw different keys: the seed comes from the system.
TEST(RandomSeed, TheSystemSeedsDifferWithinASecond)
{
    std::set<std::uint32_t> firsts;
    for (int n = 0; n < 4; ++n)
    {
        platform::SeedRandomFromSystem();
        firsts.insert(static_cast<std::uint32_t>(platform::Random()) << 15 |
                      static_cast<std::uint32_t>(platform::Random()));
    }
    EXPECT_GT(firsts.size(), 1u);
}
