// SPDX-License-Identifier: MIT
#include "cipher/HeapArray.h"

#include "platform/core/Heap.h"

LPBYTE AllocateArray(HANDLE hHeap, std::size_t nBytes)
{
    return static_cast<LPBYTE>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nBytes));
}

bool ResizeArray(HANDLE hHeap, LPBYTE& lpArray, std::size_t nBytes)
{
    void* lpNew = lpArray == nullptr ? HeapAlloc(hHeap, HEAP_ZERO_MEMORY, nBytes)
                                     : HeapReAlloc(hHeap, HEAP_ZERO_MEMORY, lpArray, nBytes);
    if (lpNew == nullptr)
        return false;
    lpArray = static_cast<LPBYTE>(lpNew);
    return true;
}

void ReleaseArray(HANDLE hHeap, LPBYTE& lpArray)
{
    if (lpArray != nullptr)
        HeapFree(hHeap, 0, lpArray);
    lpArray = nullptr;
}
