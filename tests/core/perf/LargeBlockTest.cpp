// SPDX-License-Identifier: MIT
// Large heap blocks (an image of megapixels) come straight from the system:
// they keep the heap's promises (zero-filled, kept bytes on reallocation,
// zero where a reallocation adds) and commit no memory until written.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/support/NodeLimits.h"
#include "platform/core/Heap.h"

namespace
{
constexpr std::size_t kMiB = std::size_t{1} << 20;

bool AllEqual(const BYTE* p, std::size_t n, BYTE value)
{
    return std::all_of(p, p + n, [value](BYTE b) { return b == value; });
}

// Pages of [p, p + n) that are in memory.
std::size_t ResidentBytes(const void* p, std::size_t n)
{
    const auto nPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto nStart = reinterpret_cast<std::uintptr_t>(p) / nPage * nPage;
    const auto nEnd = reinterpret_cast<std::uintptr_t>(p) + n;
    std::vector<unsigned char> resident((nEnd - nStart + nPage - 1) / nPage);
    if (mincore(reinterpret_cast<void*>(nStart), nEnd - nStart, resident.data()) != 0)
        return SIZE_MAX;
    return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(),
                                                  [](unsigned char c) { return c & 1; })) *
           nPage;
}

bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

class LargeBlockTest : public ::testing::Test
{
protected:
    HANDLE m_hHeap = HeapCreate(0, 0, 0);
    long m_nBlocksBefore = platform::LiveHeapBlocks();

    void TearDown() override
    {
        HeapDestroy(m_hHeap);
        EXPECT_EQ(platform::LiveHeapBlocks(), m_nBlocksBefore);
    }
};
} // namespace

TEST_F(LargeBlockTest, ReallocationKeepsBytesAndZeroFillsWhatItAdds)
{
    // Sizes across the border between small and large blocks, both ways.
    const std::size_t sizes[] = {3 * kMiB + 5, 5 * kMiB + 1, 2 * kMiB + 777, 6 * kMiB,
                                 100 * 1024,   4 * kMiB + 3, 1000,           9 * kMiB + 9,
                                 9 * kMiB + 9, 2 * kMiB};
    auto* p = static_cast<BYTE*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, 1));
    ASSERT_NE(p, nullptr);
    std::size_t nOld = 1;
    BYTE nFill = 1;
    for (const std::size_t nSize : sizes)
    {
        std::memset(p, nFill, nOld);
        auto* q = static_cast<BYTE*>(HeapReAlloc(m_hHeap, HEAP_ZERO_MEMORY, p, nSize));
        ASSERT_NE(q, nullptr) << nSize;
        EXPECT_EQ(HeapSize(m_hHeap, 0, q), nSize);
        const std::size_t nKept = std::min(nOld, nSize);
        EXPECT_TRUE(AllEqual(q, nKept, nFill)) << "kept bytes, " << nOld << " -> " << nSize;
        EXPECT_TRUE(AllEqual(q + nKept, nSize - nKept, 0))
            << "added bytes, " << nOld << " -> " << nSize;
        p = q;
        nOld = nSize;
        ++nFill;
    }
    EXPECT_EQ(platform::LiveHeapBlocks(), m_nBlocksBefore + 1);
    EXPECT_TRUE(HeapFree(m_hHeap, 0, p));
}

TEST_F(LargeBlockTest, ANewBlockIsZeroAndCommitsOnlyWhatIsWritten)
{
    SKIP_UNDER_WEBASSEMBLY(kNoPagesUnderNode);
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "under AddressSanitizer every block comes from the C heap";
    const std::size_t nBytes = 64 * kMiB + 1078;
    auto* p = static_cast<BYTE*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, nBytes));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ResidentBytes(p, nBytes), 0u) << "nothing written, nothing committed";
    p[40 * kMiB] = 1;
    EXPECT_LE(ResidentBytes(p, nBytes), 2 * kMiB) << "one huge page at most";
    EXPECT_TRUE(AllEqual(p, 40 * kMiB, 0));
    auto* q = static_cast<BYTE*>(HeapReAlloc(m_hHeap, HEAP_ZERO_MEMORY, p, 80 * kMiB));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q[40 * kMiB], 1);
    EXPECT_LE(ResidentBytes(q + 64 * kMiB + 1078, 80 * kMiB - (64 * kMiB + 1078)), 2 * kMiB)
        << "growing commits nothing it adds";
}

TEST_F(LargeBlockTest, AFailedReallocationLeavesTheBlock)
{
    auto* p = static_cast<BYTE*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, 3 * kMiB));
    ASSERT_NE(p, nullptr);
    std::memset(p, 7, 3 * kMiB);
    platform::FailAllocation(1);
    EXPECT_EQ(HeapReAlloc(m_hHeap, HEAP_ZERO_MEMORY, p, 8 * kMiB), nullptr);
    EXPECT_EQ(HeapSize(m_hHeap, 0, p), 3 * kMiB);
    EXPECT_TRUE(AllEqual(p, 3 * kMiB, 7));
    // The heap still owns it: destroying the heap releases it (checked in TearDown).
}
