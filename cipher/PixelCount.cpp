// SPDX-License-Identifier: MIT
#include "cipher/PixelCount.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "image/Dib.h"

namespace
{
// The key-bit array holds one entry more than the pixel count, and the key
// stream counts up to it in a signed 32-bit index.
constexpr std::int64_t kMaxPixels = std::numeric_limits<LONG>::max() - 1;
} // namespace

LONG CipherPixelCount(const CDib& dib)
{
    const std::int64_t n = static_cast<std::int64_t>(dib.m_nWidth) * dib.m_nHeight;
    return static_cast<LONG>(std::clamp<std::int64_t>(n, 0, kMaxPixels));
}

LONG BytesWithin(LONG nCount, const CDib& dib)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(nCount, 0, dib.m_nImageBytes));
}

std::span<const BYTE> PixelBytesWithin(LONG nCount, const CDib& dib)
{
    if (!HoldsImage(dib))
        return {};
    return {dib.m_lpBits, static_cast<std::size_t>(BytesWithin(nCount, dib))};
}
