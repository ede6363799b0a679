// SPDX-License-Identifier: MIT
// A key stream that owns its arrays: a CChaosStream whose chaos bytes and key
// bits it allocates from a private heap, sizes for a pixel count and frees.
// Every stream that keeps arrays is one of these, the workbench's too; a
// CChaosStream alone only fills arrays that someone else holds.
#pragma once

#include <span>

#include "cipher/ChaosStream.h"
#include "cipher/CipherKey.h"
#include "platform/core/Types.h"

class OwningChaosStream : public CChaosStream
{
public:
    // The number of chaos bytes for nPixels pixels (0 to 2^31 - 2): the key
    // bits need nPixels + 1, eight a byte.
    static constexpr LONG ChaosBytesFor(LONG nPixels) { return nPixels / 8 + 1; }

    // Without arrays; UseHeap names the heap they will come from.
    OwningChaosStream() = default;
    // Generated from x0 in the arithmetic for nPixels pixels (a negative
    // count is taken as 0), on a heap of its own; without arrays when they
    // could not be allocated.
    OwningChaosStream(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels);
    ~OwningChaosStream();
    OwningChaosStream(const OwningChaosStream&) = delete;
    OwningChaosStream& operator=(const OwningChaosStream&) = delete;

    // The heap the arrays come from from now on, which outlives them; the
    // stream holds no arrays yet.
    void UseHeap(HANDLE hHeap);
    // Both arrays allocated anew, zero-filled, for nPixels pixels, or neither
    // (false); the stream holds no arrays before.
    bool Allocate(LONG nPixels);
    // Both arrays sized for nPixels pixels: each keeps the entries that fit,
    // and those it gains are 0; an absent one is allocated anew. An array
    // that cannot be sized is freed, so that no array is shorter than the
    // count says. Returns how many of the two could not be sized.
    int Resize(LONG nPixels);
    void Release();

    // True when both arrays are there.
    bool Holds() const { return m_lpChaos != nullptr && m_lpKeyBits != nullptr; }
    // The arrays, empty when absent.
    std::span<const BYTE> Chaos() const;
    std::span<const BYTE> KeyBits() const;

private:
    HANDLE m_hHeap = nullptr;
    bool m_bOwnHeap = false;
    LONG m_nPixels = 0; // the count the arrays are sized for
};
