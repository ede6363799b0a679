// SPDX-License-Identifier: MIT
// Chooses the form of each byte loop, and the copy around the caches.
#include "cipher/ByteKernels.h"

#include <cstdint>
#include <cstring>

#include "cipher/SimdLevel.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace kernels
{
namespace
{
// Each form is used from its level on, where this build has it.
[[maybe_unused]] bool Use(SimdLevel nLevel)
{
    return ActiveSimdLevel() >= nLevel;
}
} // namespace

void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table)
{
#if defined(__x86_64__)
    if (Use(SimdLevel::Avx512))
        return avx512::RotateByKeyBits(lpIn, lpOut, n, lpKeyBits, table);
    if (Use(SimdLevel::Avx2))
        return avx2::RotateByKeyBits(lpIn, lpOut, n, lpKeyBits, table);
#endif
#if defined(__wasm_simd128__)
    if (Use(SimdLevel::Simd128))
        return simd128::RotateByKeyBits(lpIn, lpOut, n, lpKeyBits, table);
#endif
    portable::RotateByKeyBits(lpIn, lpOut, n, lpKeyBits, table);
}

void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
#if defined(__x86_64__)
    if (Use(SimdLevel::Avx512))
        return avx512::RotateLeftByMask(lpIn, lpMask, n, lpOut);
    if (Use(SimdLevel::Avx2))
        return avx2::RotateLeftByMask(lpIn, lpMask, n, lpOut);
#endif
#if defined(__wasm_simd128__)
    if (Use(SimdLevel::Simd128))
        return simd128::RotateLeftByMask(lpIn, lpMask, n, lpOut);
#endif
    portable::RotateLeftByMask(lpIn, lpMask, n, lpOut);
}

void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut)
{
#if defined(__x86_64__)
    if (Use(SimdLevel::Avx512))
        return avx512::DeriveMask(lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
    if (Use(SimdLevel::Avx2))
        return avx2::DeriveMask(lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
#endif
#if defined(__wasm_simd128__)
    if (Use(SimdLevel::Simd128))
        return simd128::DeriveMask(lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
#endif
    portable::DeriveMask(lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
}

void CopyBytes(LPBYTE lpOut, const BYTE* lpIn, std::size_t n)
{
    CopyBytes(lpOut, lpIn, n, n >= kStreamingBytes);
}

void CopyBytes(LPBYTE lpOut, const BYTE* lpIn, std::size_t n, bool bAroundCaches)
{
#if defined(__x86_64__)
    // SSE2 is part of every x86-64 processor.
    if (bAroundCaches && n >= 64)
    {
        const std::size_t nHead = (16 - (reinterpret_cast<std::uintptr_t>(lpOut) & 15u)) & 15u;
        std::memcpy(lpOut, lpIn, nHead);
        std::size_t i = nHead;
        for (; i + 64 <= n; i += 64)
        {
            const auto* pIn = reinterpret_cast<const __m128i*>(lpIn + i);
            auto* pOut = reinterpret_cast<__m128i*>(lpOut + i);
            const __m128i v0 = _mm_loadu_si128(pIn);
            const __m128i v1 = _mm_loadu_si128(pIn + 1);
            const __m128i v2 = _mm_loadu_si128(pIn + 2);
            const __m128i v3 = _mm_loadu_si128(pIn + 3);
            _mm_stream_si128(pOut, v0);
            _mm_stream_si128(pOut + 1, v1);
            _mm_stream_si128(pOut + 2, v2);
            _mm_stream_si128(pOut + 3, v3);
        }
        std::memcpy(lpOut + i, lpIn + i, n - i);
        _mm_sfence();
        return;
    }
#else
    (void)bAroundCaches;
#endif
    if (n != 0)
        std::memcpy(lpOut, lpIn, n);
}
} // namespace kernels
