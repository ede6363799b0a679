// SPDX-License-Identifier: MIT
#include "cipher/OwningChaosStream.h"

#include <algorithm>
#include <cstddef>

#include "cipher/HeapArray.h"
#include "platform/core/Heap.h"

namespace
{
std::size_t KeyBitCount(LONG nPixels)
{
    return static_cast<std::size_t>(nPixels) + 1;
}

// ResizeArray, and an array that cannot be resized is freed: a stream never
// keeps an array shorter than its count.
bool ResizeOrFree(HANDLE hHeap, LPBYTE& lpArray, std::size_t nBytes)
{
    if (ResizeArray(hHeap, lpArray, nBytes))
        return true;
    ReleaseArray(hHeap, lpArray);
    return false;
}
} // namespace

OwningChaosStream::OwningChaosStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
    : m_hHeap(HeapCreate(0, 0, 0)), m_bOwnHeap(true)
{
    const LONG nCount = std::max<LONG>(nPixels, 0);
    if (Allocate(nCount))
        Generate(x0, nArithmetic, nCount);
}

OwningChaosStream::~OwningChaosStream()
{
    Release();
    if (m_bOwnHeap && m_hHeap != nullptr)
        HeapDestroy(m_hHeap);
}

void OwningChaosStream::UseHeap(HANDLE hHeap)
{
    m_hHeap = hHeap;
}

bool OwningChaosStream::Allocate(LONG nPixels)
{
    m_nPixels = nPixels;
    m_nChaosBytes = ChaosBytesFor(nPixels);
    m_lpChaos = AllocateArray(m_hHeap, static_cast<std::size_t>(m_nChaosBytes));
    if (m_lpChaos != nullptr)
        m_lpKeyBits = AllocateArray(m_hHeap, KeyBitCount(nPixels));
    if (m_lpKeyBits == nullptr)
        Release();
    return Holds();
}

int OwningChaosStream::Resize(LONG nPixels)
{
    m_nPixels = nPixels;
    m_nChaosBytes = ChaosBytesFor(nPixels);
    int nFailed = 0;
    if (!ResizeOrFree(m_hHeap, m_lpChaos, static_cast<std::size_t>(m_nChaosBytes)))
        ++nFailed;
    if (!ResizeOrFree(m_hHeap, m_lpKeyBits, KeyBitCount(nPixels)))
        ++nFailed;
    return nFailed;
}

void OwningChaosStream::Release()
{
    ReleaseArray(m_hHeap, m_lpChaos);
    ReleaseArray(m_hHeap, m_lpKeyBits);
}

std::span<const BYTE> OwningChaosStream::Chaos() const
{
    if (m_lpChaos == nullptr)
        return {};
    return {m_lpChaos, static_cast<std::size_t>(m_nChaosBytes)};
}

std::span<const BYTE> OwningChaosStream::KeyBits() const
{
    if (m_lpKeyBits == nullptr)
        return {};
    return {m_lpKeyBits, KeyBitCount(m_nPixels)};
}
