#include "platform/core/Heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Every block carries a header that links it into its heap, so that
// destroying the heap can release whatever is left.
struct alignas(16) BlockHeader
{
    BlockHeader* pPrev;
    BlockHeader* pNext;
    std::size_t nBytes;
};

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
    void* pRaw = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, nTotal) : std::malloc(nTotal);
    if (pRaw == nullptr)
        return nullptr;
    auto* pBlock = static_cast<BlockHeader*>(pRaw);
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
    std::free(pBlock);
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
        std::free(pBlock);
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
