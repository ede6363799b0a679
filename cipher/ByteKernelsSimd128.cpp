// SPDX-License-Identifier: MIT
// The WebAssembly SIMD forms of the byte loops: 16 bytes at a time in the
// 128-bit vectors of WebAssembly, with the portable form for the bytes after
// the last whole vector. The same steps as the AVX2 forms, in lanes of 16:
// a 16-entry byte table is one swizzle, a rotation by a per-byte amount is a
// 16-bit multiplication by its power of two; a rotation of every byte by the
// same amount is two byte shifts.
#include "cipher/ByteKernels.h"

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

namespace kernels::simd128
{
namespace
{
inline v128_t Load(const BYTE* lpIn)
{
    return wasm_v128_load(lpIn);
}

inline void Store(LPBYTE lpOut, v128_t v)
{
    wasm_v128_store(lpOut, v);
}

// Each byte of v rotated left by the amount whose power of two (1 to 128) is
// the same byte of vPower. A 16-bit product of a byte and 2^s holds the byte
// shifted left by s in its low 8 bits and the bits shifted out above them:
// their union is the rotation.
inline v128_t RotateLeftByPower(v128_t v, v128_t vPower)
{
    const v128_t vLow = wasm_i16x8_splat(0x00FF);
    const v128_t vEven = wasm_i16x8_mul(wasm_v128_and(v, vLow), wasm_v128_and(vPower, vLow));
    const v128_t vOdd = wasm_i16x8_mul(wasm_u16x8_shr(v, 8), wasm_u16x8_shr(vPower, 8));
    const v128_t vEvenRotated = wasm_v128_and(wasm_v128_or(vEven, wasm_u16x8_shr(vEven, 8)), vLow);
    const v128_t vOddRotated = wasm_v128_or(wasm_i16x8_shl(vOdd, 8), wasm_v128_andnot(vOdd, vLow));
    return wasm_v128_or(vEvenRotated, vOddRotated);
}

// The entries of a 16-entry byte table, for wasm_i8x16_swizzle (whose indices
// here are always below 16).
inline v128_t Table(const BYTE (&entries)[16])
{
    return wasm_v128_load(entries);
}

// Each byte of v rotated right by j: two shifts of the bytes, which the
// engines do in two instructions each.
template <int j> inline v128_t RotateRight(v128_t v)
{
    return wasm_v128_or(wasm_u8x16_shr(v, j), wasm_i8x16_shl(v, 8 - j));
}

// vNew where vTake is set, else vOld.
inline v128_t Choose(v128_t vTake, v128_t vNew, v128_t vOld)
{
    return wasm_v128_bitselect(vNew, vOld, vTake);
}
} // namespace

void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table)
{
    BYTE powers[16];
    for (int k = 0; k < 16; ++k)
        powers[k] = static_cast<BYTE>(1u << (table.amounts[k] & 7u));
    const v128_t vPowers = Table(powers);
    const v128_t vRightBit = wasm_i8x16_splat(static_cast<signed char>(table.nRightBit));
    const v128_t vLeft = wasm_i8x16_splat(8);
    const v128_t vSeven = wasm_i8x16_splat(7);
    LONG i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const v128_t vRight = wasm_i8x16_eq(Load(lpKeyBits + i), vRightBit);
        const v128_t vIndex = wasm_v128_or(wasm_v128_andnot(vLeft, vRight),
                                           wasm_v128_and(Load(lpKeyBits + i + 1), vSeven));
        const v128_t vPower = wasm_i8x16_swizzle(vPowers, vIndex);
        Store(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateByKeyBits(lpIn + i, lpOut + i, n - i, lpKeyBits + i, table);
}

void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    static constexpr BYTE kPowers[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const v128_t vPowers = Table(kPowers);
    const v128_t vSeven = wasm_i8x16_splat(7);
    LONG i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const v128_t vIndex = wasm_v128_and(Load(lpMask + i), vSeven);
        const v128_t vPower = wasm_i8x16_swizzle(vPowers, vIndex);
        Store(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateLeftByMask(lpIn + i, lpMask + i, n - i, lpOut + i);
}

void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    const v128_t vZero = wasm_i8x16_splat(0);
    const v128_t vEight = wasm_i8x16_splat(8);
    LONG i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const v128_t vPlain = Load(lpPlain + i);
        const v128_t vCipher = Load(lpCipher + i);
        // A right rotation by j + 4 gives the cipher byte exactly when the
        // rotation by j gives the cipher byte with its halves swapped.
        const v128_t vRight1 = RotateRight<1>(vPlain);
        const v128_t vRight2 = RotateRight<2>(vPlain);
        const v128_t vRight3 = RotateRight<3>(vPlain);
        const v128_t vRight4 = RotateRight<4>(vPlain);
        const v128_t vCipherSwapped = RotateRight<4>(vCipher);

        // Each match j leaves 8 - j; the largest of them is the smallest j.
        v128_t vLeft = wasm_v128_and(wasm_i8x16_eq(vRight1, vCipher), wasm_i8x16_splat(7));
        vLeft = wasm_u8x16_max(vLeft,
                               wasm_v128_and(wasm_i8x16_eq(vRight2, vCipher), wasm_i8x16_splat(6)));
        vLeft = wasm_u8x16_max(vLeft,
                               wasm_v128_and(wasm_i8x16_eq(vRight3, vCipher), wasm_i8x16_splat(5)));
        vLeft = wasm_u8x16_max(vLeft,
                               wasm_v128_and(wasm_i8x16_eq(vRight4, vCipher), wasm_i8x16_splat(4)));
        vLeft = wasm_u8x16_max(
            vLeft, wasm_v128_and(wasm_i8x16_eq(vRight1, vCipherSwapped), wasm_i8x16_splat(3)));
        vLeft = wasm_u8x16_max(
            vLeft, wasm_v128_and(wasm_i8x16_eq(vRight2, vCipherSwapped), wasm_i8x16_splat(2)));
        vLeft = wasm_u8x16_max(
            vLeft, wasm_v128_and(wasm_i8x16_eq(vRight3, vCipherSwapped), wasm_i8x16_splat(1)));

        const v128_t vUnmatched = wasm_i8x16_eq(vLeft, vZero);
        const v128_t vAmount = wasm_v128_andnot(wasm_i8x16_sub(vEight, vLeft), vUnmatched);
        // Amounts are at most 7, so shifting 16-bit lanes moves no bit across bytes.
        const v128_t vImage = Choose(vUnmatched, Load(lpImageIn + i), wasm_i16x8_shl(vAmount, 5));
        if (!wasm_v128_any_true(vUnmatched))
            Store(lpMask + i, vAmount);
        else
            Store(lpMask + i, Choose(vUnmatched, Load(lpMask + i), vAmount));
        Store(lpImageOut + i, vImage);
    }
    portable::DeriveMask(lpPlain + i, lpCipher + i, n - i, lpMask + i, lpImageIn + i,
                         lpImageOut + i);
}
} // namespace kernels::simd128

#endif
