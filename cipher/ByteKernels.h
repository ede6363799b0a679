// SPDX-License-Identifier: MIT
// The byte loops behind the cipher, the analysis and the workbench's copies.
// Each runs in the widest form the processor offers (SimdLevel.h) and gives
// the same bytes in every form. Input and output may be the same array (the
// work is then done in place) or two arrays that do not overlap.
#pragma once

#include <cstddef>

#include "platform/core/Types.h"

namespace kernels
{
// Left-rotation amounts (0 to 7) of one key, by index: 8 when the pixel's own
// key bit turns it left, 0 when right, plus the low 3 bits of its following
// key bit. A key bit equal to nRightBit turns the pixel right.
struct RotationTable
{
    BYTE nRightBit = 0;
    BYTE amounts[16] = {};
};

// lpOut[i] = lpIn[i] rotated left by table.amounts[index of key bits i, i + 1];
// lpKeyBits holds n + 1 entries.
void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table);

// lpOut[i] = lpIn[i] rotated left by lpMask[i] mod 8.
void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut);

// For each position, the smallest right rotation j of 1 to 7 that turns
// lpPlain[i] into lpCipher[i]: lpMask[i] = j and lpImageOut[i] = 32 j. Without
// one, lpMask[i] keeps its entry and lpImageOut[i] = lpImageIn[i].
void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut);

// memcpy; with bAroundCaches the stores bypass the caches, for output that
// is too long to stay in them.
void CopyBytes(LPBYTE lpOut, const BYTE* lpIn, std::size_t n, bool bAroundCaches);
// The same, around the caches when the run is kStreamingBytes or longer.
void CopyBytes(LPBYTE lpOut, const BYTE* lpIn, std::size_t n);

// Runs this long or longer are written around the caches.
inline constexpr std::size_t kStreamingBytes = std::size_t{8} << 20;

namespace portable
{
void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table);
void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut);
void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut);
} // namespace portable

#if defined(__wasm_simd128__)
namespace simd128
{
void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table);
void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut);
void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut);
} // namespace simd128
#endif

#if defined(__x86_64__)
namespace avx2
{
void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table);
void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut);
void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut);
} // namespace avx2

namespace avx512
{
void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table);
void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut);
void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut);
} // namespace avx512
#endif
} // namespace kernels
