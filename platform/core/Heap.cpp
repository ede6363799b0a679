// SPDX-License-Identifier: MIT
#include "platform/core/Heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
// Every block carries a header that links it into its heap, so that
// destroying the heap can release whatever is left.
struct alignas(16) BlockHeader
{
    BlockHeader* pPrev;
    BlockHeader* pNext;
    std::size_t nBytes;
    // Length of the mapping a large block lives in (the header at its start),
    // 0 for a block from the C heap. Every byte of a mapping beyond the
    // block's nBytes is zero, so growing within it needs no filling.
    std::size_t nMapped;
};

// Blocks from this size on (an image of 2 megapixels) are mapped straight from
// the system in whole huge pages: the kernel hands them out zero-filled and
// commits a page only when it is first touched, and a huge page costs one
// fault where 512 small ones would cost 512. The header of such a block lies
// in a small page of its own just before the data, so that a block that is
// never written commits nothing but that page. Under AddressSanitizer every
// block comes from the C heap, where the sanitizer watches its edges.
constexpr std::size_t kHugePage = std::size_t{1} << 21;
[[maybe_unused]] constexpr std::size_t kHeaderPage = 4096; // (used where blocks are mapped)
#if !defined(__linux__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeBlocks = false; // elsewhere every block comes from the C heap
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif
#else
constexpr bool kMapLargeBlocks = true;
#endif

bool IsLarge(std::size_t nBytes)
{
    return kMapLargeBlocks && nBytes >= kHugePage;
}

#if defined(__linux__)
BYTE* DataOf(BlockHeader* pBlock)
{
    return reinterpret_cast<BYTE*>(pBlock + 1);
}

std::size_t WholeHugePages(std::size_t nBytes)
{
    return (nBytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The mapping of a mapped block: its header page and its data.
void* MappingOf(BlockHeader* pBlock)
{
    return DataOf(pBlock) - kHeaderPage;
}

// A zero-filled block of nBytes or more whose data starts on a huge-page
// boundary; null when the system has no room.
BlockHeader* MapBlock(std::size_t nBytes)
{
    const std::size_t nLength = WholeHugePages(nBytes);
    const std::size_t nReserved = kHeaderPage + nLength + kHugePage;
    void* pRaw =
        mmap(nullptr, nReserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pRaw == MAP_FAILED)
        return nullptr;
    const auto nRaw = reinterpret_cast<std::uintptr_t>(pRaw);
    const std::uintptr_t nData = (nRaw + kHeaderPage + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t nStart = nData - kHeaderPage;
    if (nStart > nRaw)
        munmap(pRaw, nStart - nRaw);
    const std::uintptr_t nEnd = nData + nLength;
    if (nRaw + nReserved > nEnd)
        munmap(reinterpret_cast<void*>(nEnd), nRaw + nReserved - nEnd);
    madvise(reinterpret_cast<void*>(nData), nLength, MADV_HUGEPAGE);
    auto* pBlock = reinterpret_cast<BlockHeader*>(nData) - 1;
    pBlock->nMapped = nLength;
    return pBlock;
}

// Extends a mapped block in place to hold nBytes; false when the addresses
// after it are taken.
bool ExtendMapping(BlockHeader* pBlock, std::size_t nBytes)
{
    const std::size_t nLength = WholeHugePages(nBytes);
    if (mremap(MappingOf(pBlock), kHeaderPage + pBlock->nMapped, kHeaderPage + nLength, 0) ==
        MAP_FAILED)
        return false;
    madvise(DataOf(pBlock) + pBlock->nMapped, nLength - pBlock->nMapped, MADV_HUGEPAGE);
    pBlock->nMapped = nLength;
    return true;
}

// Zeroes a mapped block from byte nFrom of its data on: whole pages are given
// back to the system (they read as zero again), the rest is cleared.
void ZeroMappedTail(BlockHeader* pBlock, std::size_t nFrom)
{
    BYTE* pStart = DataOf(pBlock) + nFrom;
    BYTE* pEnd = DataOf(pBlock) + pBlock->nMapped;
    const std::size_t nToPage = (kHeaderPage - nFrom % kHeaderPage) % kHeaderPage;
    BYTE* pPage = pStart + (nToPage < static_cast<std::size_t>(pEnd - pStart)
                                ? nToPage
                                : static_cast<std::size_t>(pEnd - pStart));
    std::memset(pStart, 0, static_cast<std::size_t>(pPage - pStart));
    if (pPage < pEnd)
        madvise(pPage, static_cast<std::size_t>(pEnd - pPage), MADV_DONTNEED);
}

void UnmapBlock(BlockHeader* pBlock)
{
    munmap(MappingOf(pBlock), kHeaderPage + pBlock->nMapped);
}
#else
BlockHeader* MapBlock(std::size_t)
{
    return nullptr;
}
bool ExtendMapping(BlockHeader*, std::size_t)
{
    return false;
}
void ZeroMappedTail(BlockHeader*, std::size_t) {}
void UnmapBlock(BlockHeader*) {}
#endif

void ReleaseBlock(BlockHeader* pBlock)
{
    if (pBlock->nMapped != 0)
        UnmapBlock(pBlock);
    else
        std::free(pBlock);
}

struct PrivateHeap
{
    BlockHeader* pFirst = nullptr;
};

long g_nAllocations = 0;
long g_nFailAt = 0; // absolute allocation number that fails, 0 = none
long g_nLiveBlocks = 0;
long g_nLiveHeaps = 0;

// Counts one allocation; true when this one is to fail.
bool NextAllocationFails()
{
    ++g_nAllocations;
    if (g_nFailAt != 0 && g_nAllocations == g_nFailAt)
    {
        g_nFailAt = 0;
        return true;
    }
    return false;
}

void Link(PrivateHeap* pHeap, BlockHeader* pBlock)
{
    pBlock->pPrev = nullptr;
    pBlock->pNext = pHeap->pFirst;
    if (pHeap->pFirst != nullptr)
        pHeap->pFirst->pPrev = pBlock;
    pHeap->pFirst = pBlock;
}

void Unlink(PrivateHeap* pHeap, BlockHeader* pBlock)
{
    if (pBlock->pPrev != nullptr)
        pBlock->pPrev->pNext = pBlock->pNext;
    else
        pHeap->pFirst = pBlock->pNext;
    if (pBlock->pNext != nullptr)
        pBlock->pNext->pPrev = pBlock->pPrev;
}

BlockHeader* HeaderOf(const void* lpMem)
{
    return static_cast<BlockHeader*>(const_cast<void*>(lpMem)) - 1;
}

bool TooLarge(std::size_t nBytes)
{
    return nBytes > SIZE_MAX / 2 - sizeof(BlockHeader);
}

// Reallocation where the old or the new block is mapped. The kept bytes stay,
// the added ones read as zero: a mapping is zero beyond its block.
void* ReAllocLarge(PrivateHeap* pHeap, BlockHeader* pOld, std::size_t dwBytes)
{
    if (pOld->nMapped != 0 && IsLarge(dwBytes) &&
        (dwBytes <= pOld->nMapped || ExtendMapping(pOld, dwBytes)))
    {
        if (dwBytes < pOld->nBytes)
            ZeroMappedTail(pOld, dwBytes);
        pOld->nBytes = dwBytes;
        return pOld + 1;
    }
    // Moves between the C heap and a mapping, or to a larger mapping.
    BlockHeader* pNew = nullptr;
    if (IsLarge(dwBytes))
        pNew = MapBlock(dwBytes);
    else
    {
        pNew = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + dwBytes));
        if (pNew != nullptr)
            pNew->nMapped = 0;
    }
    if (pNew == nullptr)
        return nullptr;
    std::memcpy(pNew + 1, pOld + 1, dwBytes < pOld->nBytes ? dwBytes : pOld->nBytes);
    pNew->nBytes = dwBytes;
    Unlink(pHeap, pOld);
    ReleaseBlock(pOld);
    Link(pHeap, pNew);
    return pNew + 1;
}
} // namespace

HANDLE HeapCreate(DWORD, std::size_t, std::size_t)
{
    if (NextAllocationFails())
        return nullptr;
    auto* pHeap = new (std::nothrow) PrivateHeap;
    if (pHeap != nullptr)
        ++g_nLiveHeaps;
    return pHeap;
}

void* HeapAlloc(HANDLE hHeap, DWORD dwFlags, std::size_t dwBytes)
{
    if (hHeap == nullptr || NextAllocationFails() || TooLarge(dwBytes))
        return nullptr;
    const std::size_t nTotal = sizeof(BlockHeader) + dwBytes;
    BlockHeader* pBlock = nullptr;
    if (IsLarge(dwBytes))
        pBlock = MapBlock(dwBytes);
    else
    {
        void* pRaw = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, nTotal) : std::malloc(nTotal);
        pBlock = static_cast<BlockHeader*>(pRaw);
        if (pBlock != nullptr)
            pBlock->nMapped = 0;
    }
    if (pBlock == nullptr)
        return nullptr;
    pBlock->nBytes = dwBytes;
    Link(static_cast<PrivateHeap*>(hHeap), pBlock);
    ++g_nLiveBlocks;
    return pBlock + 1;
}

void* HeapReAlloc(HANDLE hHeap, DWORD dwFlags, void* lpMem, std::size_t dwBytes)
{
    if (hHeap == nullptr || lpMem == nullptr || NextAllocationFails() || TooLarge(dwBytes))
        return nullptr;
    auto* pHeap = static_cast<PrivateHeap*>(hHeap);
    BlockHeader* pOld = HeaderOf(lpMem);
    const std::size_t nOldBytes = pOld->nBytes;
    if (pOld->nMapped != 0 || IsLarge(dwBytes))
        return ReAllocLarge(pHeap, pOld, dwBytes);
    Unlink(pHeap, pOld);
    void* pRaw = std::realloc(pOld, sizeof(BlockHeader) + dwBytes);
    if (pRaw == nullptr)
    {
        Link(pHeap, pOld); // the old block stays valid and in the heap
        return nullptr;
    }
    auto* pBlock = static_cast<BlockHeader*>(pRaw);
    pBlock->nBytes = dwBytes;
    Link(pHeap, pBlock);
    if ((dwFlags & HEAP_ZERO_MEMORY) && dwBytes > nOldBytes)
        std::memset(reinterpret_cast<BYTE*>(pBlock + 1) + nOldBytes, 0, dwBytes - nOldBytes);
    return pBlock + 1;
}

BOOL HeapFree(HANDLE hHeap, DWORD, void* lpMem)
{
    if (hHeap == nullptr)
        return FALSE;
    if (lpMem == nullptr)
        return TRUE;
    BlockHeader* pBlock = HeaderOf(lpMem);
    Unlink(static_cast<PrivateHeap*>(hHeap), pBlock);
    ReleaseBlock(pBlock);
    --g_nLiveBlocks;
    return TRUE;
}

BOOL HeapDestroy(HANDLE hHeap)
{
    if (hHeap == nullptr)
        return FALSE;
    auto* pHeap = static_cast<PrivateHeap*>(hHeap);
    while (pHeap->pFirst != nullptr)
    {
        BlockHeader* pBlock = pHeap->pFirst;
        pHeap->pFirst = pBlock->pNext;
        ReleaseBlock(pBlock);
        --g_nLiveBlocks;
    }
    delete pHeap;
    --g_nLiveHeaps;
    return TRUE;
}

std::size_t HeapSize(HANDLE, DWORD, const void* lpMem)
{
    return lpMem == nullptr ? 0 : HeaderOf(lpMem)->nBytes;
}

namespace platform
{
void FailAllocation(long nth)
{
    g_nFailAt = nth > 0 ? g_nAllocations + nth : 0;
}

long AllocationCount()
{
    return g_nAllocations;
}

long LiveHeapBlocks()
{
    return g_nLiveBlocks;
}

long LiveHeaps()
{
    return g_nLiveHeaps;
}
} // namespace platform
