// SPDX-License-Identifier: MIT
// Private heaps: every image keeps all its memory on a heap of its own.
//
// Allocations with HEAP_ZERO_MEMORY are zero-filled; a reallocation keeps the
// old bytes up to the smaller size and zero-fills what it adds. Destroying a
// heap releases every block it still holds. Large blocks come straight from the
// operating system, so pages that are never written are never committed.
#pragma once

#include "platform/core/Types.h"

constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;

HANDLE HeapCreate(DWORD flOptions, std::size_t dwInitialSize, std::size_t dwMaximumSize);
void* HeapAlloc(HANDLE hHeap, DWORD dwFlags, std::size_t dwBytes);
void* HeapReAlloc(HANDLE hHeap, DWORD dwFlags, void* lpMem, std::size_t dwBytes);
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, void* lpMem);
BOOL HeapDestroy(HANDLE hHeap);
std::size_t HeapSize(HANDLE hHeap, DWORD dwFlags, const void* lpMem);

namespace platform
{
// Test hook for the out-of-memory paths. Every HeapCreate, HeapAlloc and
// HeapReAlloc counts as one allocation; FailAllocation(n) makes the n-th
// allocation from now on fail (1 = the next one), 0 turns failing off.
void FailAllocation(long nth);
// Allocations made since the program started (for loops that fail each in turn).
long AllocationCount();
// Blocks and heaps currently alive, to check that nothing leaks.
long LiveHeapBlocks();
long LiveHeaps();
} // namespace platform
