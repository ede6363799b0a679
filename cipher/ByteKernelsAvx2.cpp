// SPDX-License-Identifier: MIT
// The AVX2 forms of the byte loops: 32 bytes at a time, with the portable
// form for the bytes before the first aligned output and after the last
// whole vector. Compiled for the baseline processor; only these functions use
// AVX2, and only when the processor has it (ByteKernels.cpp decides).
#include "cipher/ByteKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#define HELT_AVX2 __attribute__((target("avx2")))

namespace kernels::avx2
{
namespace
{
// Bytes before lpOut reaches a 32-byte boundary, at most n.
LONG BytesToAlign(const BYTE* lpOut, LONG n)
{
    const auto nMisaligned = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(lpOut) & 31u);
    const LONG nHead = (32 - nMisaligned) & 31;
    return nHead < n ? nHead : n;
}

bool Streams(LONG n)
{
    return n > 0 && static_cast<std::size_t>(n) >= kStreamingBytes;
}

template <bool kStream> HELT_AVX2 inline void Store(LPBYTE lpOut, __m256i v)
{
    if constexpr (kStream)
        _mm256_stream_si256(reinterpret_cast<__m256i*>(lpOut), v);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lpOut), v);
}

HELT_AVX2 inline __m256i Load(const BYTE* lpIn)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lpIn));
}

// Each byte of v rotated left by the amount whose power of two (1 to 128) is
// the same byte of vPower. A 16-bit product of a byte and 2^s holds the byte
// shifted left by s in its low 8 bits and the bits shifted out above them:
// their union is the rotation.
HELT_AVX2 inline __m256i RotateLeftByPower(__m256i v, __m256i vPower)
{
    const __m256i vLow = _mm256_set1_epi16(0x00FF);
    const __m256i vHigh = _mm256_set1_epi16(static_cast<short>(0xFF00));
    const __m256i vEven =
        _mm256_mullo_epi16(_mm256_and_si256(v, vLow), _mm256_and_si256(vPower, vLow));
    const __m256i vOdd = _mm256_mullo_epi16(_mm256_srli_epi16(v, 8), _mm256_srli_epi16(vPower, 8));
    const __m256i vEvenRotated =
        _mm256_and_si256(_mm256_or_si256(vEven, _mm256_srli_epi16(vEven, 8)), vLow);
    const __m256i vOddRotated =
        _mm256_or_si256(_mm256_slli_epi16(vOdd, 8), _mm256_and_si256(vOdd, vHigh));
    return _mm256_or_si256(vEvenRotated, vOddRotated);
}

// A 16-entry table of bytes in both 128-bit lanes, for _mm256_shuffle_epi8.
HELT_AVX2 inline __m256i LaneTable(const BYTE (&entries)[16])
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
    return _mm256_broadcastsi128_si256(v);
}

template <bool kStream>
HELT_AVX2 void RotateByKeyBitsFrom(LONG i, const BYTE* lpIn, LPBYTE lpOut, LONG n,
                                   const BYTE* lpKeyBits, const RotationTable& table)
{
    BYTE powers[16];
    for (int k = 0; k < 16; ++k)
        powers[k] = static_cast<BYTE>(1u << (table.amounts[k] & 7u));
    const __m256i vPowers = LaneTable(powers);
    const __m256i vRightBit = _mm256_set1_epi8(static_cast<char>(table.nRightBit));
    const __m256i vLeft = _mm256_set1_epi8(8);
    const __m256i vSeven = _mm256_set1_epi8(7);
    for (; i + 32 <= n; i += 32)
    {
        const __m256i vRight = _mm256_cmpeq_epi8(Load(lpKeyBits + i), vRightBit);
        const __m256i vIndex = _mm256_or_si256(_mm256_andnot_si256(vRight, vLeft),
                                               _mm256_and_si256(Load(lpKeyBits + i + 1), vSeven));
        const __m256i vPower = _mm256_shuffle_epi8(vPowers, vIndex);
        Store<kStream>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateByKeyBits(lpIn + i, lpOut + i, n - i, lpKeyBits + i, table);
}

template <bool kStream>
HELT_AVX2 void RotateLeftByMaskFrom(LONG i, const BYTE* lpIn, const BYTE* lpMask, LONG n,
                                    LPBYTE lpOut)
{
    static constexpr BYTE kPowers[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const __m256i vPowers = LaneTable(kPowers);
    const __m256i vSeven = _mm256_set1_epi8(7);
    for (; i + 32 <= n; i += 32)
    {
        const __m256i vIndex = _mm256_and_si256(Load(lpMask + i), vSeven);
        const __m256i vPower = _mm256_shuffle_epi8(vPowers, vIndex);
        Store<kStream>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateLeftByMask(lpIn + i, lpMask + i, n - i, lpOut + i);
}

// Nibble tables of a right rotation by j: the rotation of a byte is the union
// of the rotations of its two halves.
struct NibbleRotation
{
    BYTE low[16];
    BYTE high[16];
};

constexpr NibbleRotation RightRotation(unsigned j)
{
    NibbleRotation rotation{};
    for (unsigned x = 0; x < 16; ++x)
    {
        const unsigned nLow = x, nHigh = x << 4;
        rotation.low[x] = static_cast<BYTE>(((nLow >> j) | (nLow << (8 - j))) & 0xFF);
        rotation.high[x] = static_cast<BYTE>(((nHigh >> j) | (nHigh << (8 - j))) & 0xFF);
    }
    return rotation;
}

// The two halves of every byte swapped: the rotation by 4.
HELT_AVX2 inline __m256i SwapHalves(__m256i vLowHalves, __m256i vHighHalves)
{
    return _mm256_or_si256(_mm256_slli_epi16(vLowHalves, 4), vHighHalves);
}

template <bool kStream>
HELT_AVX2 void DeriveMaskFrom(LONG i, const BYTE* lpPlain, const BYTE* lpCipher, LONG n,
                              LPBYTE lpMask, const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    static constexpr NibbleRotation kRight1 = RightRotation(1);
    static constexpr NibbleRotation kRight2 = RightRotation(2);
    static constexpr NibbleRotation kRight3 = RightRotation(3);
    const __m256i vLow1 = LaneTable(kRight1.low), vHigh1 = LaneTable(kRight1.high);
    const __m256i vLow2 = LaneTable(kRight2.low), vHigh2 = LaneTable(kRight2.high);
    const __m256i vLow3 = LaneTable(kRight3.low), vHigh3 = LaneTable(kRight3.high);
    const __m256i vNibble = _mm256_set1_epi8(0x0F);
    const __m256i vZero = _mm256_setzero_si256();
    for (; i + 32 <= n; i += 32)
    {
        const __m256i vPlain = Load(lpPlain + i);
        const __m256i vCipher = Load(lpCipher + i);
        const __m256i vPlainLow = _mm256_and_si256(vPlain, vNibble);
        const __m256i vPlainHigh = _mm256_and_si256(_mm256_srli_epi16(vPlain, 4), vNibble);
        const __m256i vCipherLow = _mm256_and_si256(vCipher, vNibble);
        const __m256i vCipherHigh = _mm256_and_si256(_mm256_srli_epi16(vCipher, 4), vNibble);
        const __m256i vRight1 = _mm256_or_si256(_mm256_shuffle_epi8(vLow1, vPlainLow),
                                                _mm256_shuffle_epi8(vHigh1, vPlainHigh));
        const __m256i vRight2 = _mm256_or_si256(_mm256_shuffle_epi8(vLow2, vPlainLow),
                                                _mm256_shuffle_epi8(vHigh2, vPlainHigh));
        const __m256i vRight3 = _mm256_or_si256(_mm256_shuffle_epi8(vLow3, vPlainLow),
                                                _mm256_shuffle_epi8(vHigh3, vPlainHigh));
        const __m256i vRight4 = SwapHalves(vPlainLow, vPlainHigh);
        // A right rotation by j + 4 gives the cipher byte exactly when the
        // rotation by j gives the cipher byte with its halves swapped.
        const __m256i vCipherSwapped = SwapHalves(vCipherLow, vCipherHigh);

        // The smallest matching amount wins: the larger ones are laid down first.
        __m256i vAmount =
            _mm256_and_si256(_mm256_cmpeq_epi8(vRight3, vCipherSwapped), _mm256_set1_epi8(7));
        vAmount = _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(6),
                                     _mm256_cmpeq_epi8(vRight2, vCipherSwapped));
        vAmount = _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(5),
                                     _mm256_cmpeq_epi8(vRight1, vCipherSwapped));
        vAmount =
            _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(4), _mm256_cmpeq_epi8(vRight4, vCipher));
        vAmount =
            _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(3), _mm256_cmpeq_epi8(vRight3, vCipher));
        vAmount =
            _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(2), _mm256_cmpeq_epi8(vRight2, vCipher));
        vAmount =
            _mm256_blendv_epi8(vAmount, _mm256_set1_epi8(1), _mm256_cmpeq_epi8(vRight1, vCipher));

        const __m256i vUnmatched = _mm256_cmpeq_epi8(vAmount, vZero);
        // Amounts are at most 7, so shifting 16-bit lanes moves no bit across bytes.
        const __m256i vImage =
            _mm256_blendv_epi8(_mm256_slli_epi16(vAmount, 5), Load(lpImageIn + i), vUnmatched);
        if (_mm256_testz_si256(vUnmatched, vUnmatched))
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(lpMask + i), vAmount);
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(lpMask + i),
                                _mm256_blendv_epi8(vAmount, Load(lpMask + i), vUnmatched));
        Store<kStream>(lpImageOut + i, vImage);
    }
    portable::DeriveMask(lpPlain + i, lpCipher + i, n - i, lpMask + i, lpImageIn + i,
                         lpImageOut + i);
}
} // namespace

void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table)
{
    if (!Streams(n))
        return RotateByKeyBitsFrom<false>(0, lpIn, lpOut, n, lpKeyBits, table);
    const LONG nHead = BytesToAlign(lpOut, n);
    portable::RotateByKeyBits(lpIn, lpOut, nHead, lpKeyBits, table);
    RotateByKeyBitsFrom<true>(nHead, lpIn, lpOut, n, lpKeyBits, table);
    _mm_sfence();
}

void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    if (!Streams(n))
        return RotateLeftByMaskFrom<false>(0, lpIn, lpMask, n, lpOut);
    const LONG nHead = BytesToAlign(lpOut, n);
    portable::RotateLeftByMask(lpIn, lpMask, nHead, lpOut);
    RotateLeftByMaskFrom<true>(nHead, lpIn, lpMask, n, lpOut);
    _mm_sfence();
}

void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    if (!Streams(n))
        return DeriveMaskFrom<false>(0, lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
    const LONG nHead = BytesToAlign(lpImageOut, n);
    portable::DeriveMask(lpPlain, lpCipher, nHead, lpMask, lpImageIn, lpImageOut);
    DeriveMaskFrom<true>(nHead, lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
    _mm_sfence();
}
} // namespace kernels::avx2

#endif
