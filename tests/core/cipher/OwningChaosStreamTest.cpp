// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cipher/OwningChaosStream.h"
#include "platform/core/Heap.h"

namespace
{
// Sized for its pixel count (a negative count as 0), and nothing of it
// outlives it.
TEST(OwningChaosStream, OwnsArraysSizedForItsCountAndFreesThem)
{
    struct Case
    {
        LONG nPixels;
        std::size_t nChaos, nKeyBits;
    };
    const Case kCases[] = {{7, 1, 8}, {8, 2, 9}, {65536, 8193, 65537}, {0, 1, 1}, {-5, 1, 1}};
    for (const Case& c : kCases)
    {
        const long nHeaps = platform::LiveHeaps(), nBlocks = platform::LiveHeapBlocks();
        {
            const OwningChaosStream stream(151, Ieee, c.nPixels);
            ASSERT_TRUE(stream.Holds()) << c.nPixels;
            EXPECT_EQ(stream.m_nChaosBytes, static_cast<LONG>(c.nChaos)) << c.nPixels;
            EXPECT_EQ(stream.Chaos().size(), c.nChaos) << c.nPixels;
            EXPECT_EQ(stream.KeyBits().size(), c.nKeyBits) << c.nPixels;
            EXPECT_EQ(stream.Chaos()[0], 151) << c.nPixels;
        }
        EXPECT_EQ(platform::LiveHeaps(), nHeaps) << c.nPixels;
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks) << c.nPixels;
    }
}

// Its heap, its chaos bytes or its key bits cannot be had: no arrays, and
// nothing left behind.
TEST(OwningChaosStream, WithoutMemoryHoldsNoArrays)
{
    for (long nFailing : {1, 2, 3})
    {
        const long nHeaps = platform::LiveHeaps(), nBlocks = platform::LiveHeapBlocks();
        platform::FailAllocation(nFailing);
        {
            const OwningChaosStream stream(151, Fixed8, 1000);
            platform::FailAllocation(0);
            EXPECT_FALSE(stream.Holds()) << nFailing;
            EXPECT_TRUE(stream.Chaos().empty()) << nFailing;
            EXPECT_TRUE(stream.KeyBits().empty()) << nFailing;
        }
        EXPECT_EQ(platform::LiveHeaps(), nHeaps) << nFailing;
        EXPECT_EQ(platform::LiveHeapBlocks(), nBlocks) << nFailing;
    }
}
} // namespace
