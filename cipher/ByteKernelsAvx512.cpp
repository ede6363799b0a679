// SPDX-License-Identifier: MIT
// The AVX-512 forms of the byte loops: 64 bytes at a time. In the analysis
// each rotation of the plain bytes is one GFNI instruction, and both outputs
// are written around the caches even though the mask and the mask image lie
// at different offsets from a cache line: the mask is put together from two
// neighbouring blocks (VBMI) so that its stores are aligned too. Compiled for
// the baseline processor; only these functions use AVX-512, and only when the
// processor has it (ByteKernels.cpp decides).
#include "cipher/ByteKernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#define HELT_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi,gfni")))

namespace kernels::avx512
{
namespace
{
constexpr LONG kVector = 64;

// Bytes from lpOut to the next 64-byte boundary, at most n.
LONG BytesToAlign(const BYTE* lpOut, LONG n)
{
    const auto nMisaligned = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(lpOut) & 63u);
    return std::min<LONG>((kVector - nMisaligned) & 63, n);
}

bool Streams(LONG n)
{
    return n > 0 && static_cast<std::size_t>(n) >= kStreamingBytes;
}

HELT_AVX512 inline __m512i Load(const BYTE* lpIn)
{
    return _mm512_loadu_si512(lpIn);
}

template <bool kStream> HELT_AVX512 inline void Store(LPBYTE lpOut, __m512i v)
{
    if constexpr (kStream)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(lpOut), v);
    else
        _mm512_storeu_si512(lpOut, v);
}

// A 16-entry table of bytes in all four 128-bit lanes, for _mm512_shuffle_epi8.
HELT_AVX512 inline __m512i LaneTable(const BYTE (&entries)[16])
{
    // (The masked form: GCC warns of the unmasked form's undefined operand.)
    return _mm512_maskz_broadcast_i32x4(0xFFFF,
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
}

// Each byte of v rotated left by the amount whose power of two is the same
// byte of vPower (see the AVX2 form).
HELT_AVX512 inline __m512i RotateLeftByPower(__m512i v, __m512i vPower)
{
    const __m512i vLow = _mm512_set1_epi16(0x00FF);
    const __m512i vHigh = _mm512_set1_epi16(static_cast<short>(0xFF00));
    const __m512i vEven =
        _mm512_mullo_epi16(_mm512_and_si512(v, vLow), _mm512_and_si512(vPower, vLow));
    const __m512i vOdd = _mm512_mullo_epi16(_mm512_srli_epi16(v, 8), _mm512_srli_epi16(vPower, 8));
    const __m512i vEvenRotated =
        _mm512_and_si512(_mm512_or_si512(vEven, _mm512_srli_epi16(vEven, 8)), vLow);
    const __m512i vOddRotated =
        _mm512_or_si512(_mm512_slli_epi16(vOdd, 8), _mm512_and_si512(vOdd, vHigh));
    return _mm512_or_si512(vEvenRotated, vOddRotated);
}

template <bool kStream>
HELT_AVX512 void RotateByKeyBitsFrom(LONG i, const BYTE* lpIn, LPBYTE lpOut, LONG n,
                                     const BYTE* lpKeyBits, const RotationTable& table)
{
    BYTE powers[16];
    for (int k = 0; k < 16; ++k)
        powers[k] = static_cast<BYTE>(1u << (table.amounts[k] & 7u));
    const __m512i vPowers = LaneTable(powers);
    const __m512i vRightBit = _mm512_set1_epi8(static_cast<char>(table.nRightBit));
    const __m512i vLeft = _mm512_set1_epi8(8);
    const __m512i vSeven = _mm512_set1_epi8(7);
    for (; i + kVector <= n; i += kVector)
    {
        const __mmask64 kLeft = _mm512_cmpneq_epi8_mask(Load(lpKeyBits + i), vRightBit);
        const __m512i vIndex = _mm512_or_si512(_mm512_maskz_mov_epi8(kLeft, vLeft),
                                               _mm512_and_si512(Load(lpKeyBits + i + 1), vSeven));
        const __m512i vPower = _mm512_shuffle_epi8(vPowers, vIndex);
        Store<kStream>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateByKeyBits(lpIn + i, lpOut + i, n - i, lpKeyBits + i, table);
}

template <bool kStream>
HELT_AVX512 void RotateLeftByMaskFrom(LONG i, const BYTE* lpIn, const BYTE* lpMask, LONG n,
                                      LPBYTE lpOut)
{
    static constexpr BYTE kPowers[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const __m512i vPowers = LaneTable(kPowers);
    const __m512i vSeven = _mm512_set1_epi8(7);
    for (; i + kVector <= n; i += kVector)
    {
        const __m512i vIndex = _mm512_and_si512(Load(lpMask + i), vSeven);
        const __m512i vPower = _mm512_shuffle_epi8(vPowers, vIndex);
        Store<kStream>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
    }
    portable::RotateLeftByMask(lpIn + i, lpMask + i, n - i, lpOut + i);
}

// Windows of 64 bytes of an array at positions i, i + 64, ..., read with
// aligned loads only: each is put together from the two aligned vectors
// around it (VBMI). The output is aligned for its stores; an input at
// another offset from a cache line would otherwise split every load in two.
class CAlignedWindows
{
public:
    // Reading from lpArray + i on, for arrays of nLength bytes; false when
    // the first aligned vector would start before the array.
    HELT_AVX512 bool Start(const BYTE* lpArray, LONG nLength, LONG i)
    {
        m_nShift = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(lpArray + i) & 63u);
        if (i < m_nShift)
            return false;
        m_lpBase = lpArray + i - m_nShift;
        m_lpEnd = lpArray + nLength;
        BYTE indices[kVector];
        for (LONG nOffset = 0; nOffset < 2; ++nOffset)
        {
            for (LONG b = 0; b < kVector; ++b)
                indices[b] = static_cast<BYTE>(m_nShift + nOffset + b);
            m_vIndex[nOffset] = _mm512_loadu_si512(indices);
        }
        m_vCurrent = _mm512_load_si512(m_lpBase);
        return true;
    }
    // True when the window after the current one can be read.
    bool HasNext() const { return m_lpEnd - m_lpBase >= std::ptrdiff_t{2} * kVector; }
    // Loads the next aligned vector: the windows from the current one on
    // can then be taken.
    HELT_AVX512 void LoadNext() { m_vNext = _mm512_load_si512(m_lpBase + kVector); }
    // The window nOffset (0 or 1) bytes after the current position.
    HELT_AVX512 __m512i Window(int nOffset) const
    {
        return _mm512_permutex2var_epi8(m_vCurrent, m_vIndex[nOffset], m_vNext);
    }
    HELT_AVX512 void Advance()
    {
        m_vCurrent = m_vNext;
        m_lpBase += kVector;
    }

private:
    LONG m_nShift = 0;
    const BYTE* m_lpBase = nullptr;
    const BYTE* m_lpEnd = nullptr;
    __m512i m_vIndex[2]{};
    __m512i m_vCurrent{};
    __m512i m_vNext{};
};

// The streaming loops from an i at which lpOut is aligned, with the key
// bits (or the mask) read in aligned windows. They return where they
// stopped: the bytes left go to the loops with plain loads.
HELT_AVX512 LONG RotateByKeyBitsInWindows(LONG i, const BYTE* lpIn, LPBYTE lpOut, LONG n,
                                          const BYTE* lpKeyBits, const RotationTable& table)
{
    CAlignedWindows windows;
    if (!windows.Start(lpKeyBits, n + 1, i))
        return i;
    BYTE powers[16];
    for (int k = 0; k < 16; ++k)
        powers[k] = static_cast<BYTE>(1u << (table.amounts[k] & 7u));
    const __m512i vPowers = LaneTable(powers);
    const __m512i vRightBit = _mm512_set1_epi8(static_cast<char>(table.nRightBit));
    const __m512i vLeft = _mm512_set1_epi8(8);
    const __m512i vSeven = _mm512_set1_epi8(7);
    for (; i + kVector <= n && windows.HasNext(); i += kVector)
    {
        windows.LoadNext();
        const __mmask64 kLeft = _mm512_cmpneq_epi8_mask(windows.Window(0), vRightBit);
        const __m512i vIndex = _mm512_or_si512(_mm512_maskz_mov_epi8(kLeft, vLeft),
                                               _mm512_and_si512(windows.Window(1), vSeven));
        const __m512i vPower = _mm512_shuffle_epi8(vPowers, vIndex);
        Store<true>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
        windows.Advance();
    }
    return i;
}

HELT_AVX512 LONG RotateLeftByMaskInWindows(LONG i, const BYTE* lpIn, const BYTE* lpMask, LONG n,
                                           LPBYTE lpOut)
{
    CAlignedWindows windows;
    if (!windows.Start(lpMask, n, i))
        return i;
    static constexpr BYTE kPowers[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const __m512i vPowers = LaneTable(kPowers);
    const __m512i vSeven = _mm512_set1_epi8(7);
    for (; i + kVector <= n && windows.HasNext(); i += kVector)
    {
        windows.LoadNext();
        const __m512i vPower =
            _mm512_shuffle_epi8(vPowers, _mm512_and_si512(windows.Window(0), vSeven));
        Store<true>(lpOut + i, RotateLeftByPower(Load(lpIn + i), vPower));
        windows.Advance();
    }
    return i;
}

// The bit matrix of a right rotation by j for GF2P8AFFINEQB: byte 7 - i of
// the matrix selects the source bit of result bit i, here bit i + j mod 8.
constexpr std::uint64_t RightRotationMatrix(unsigned j)
{
    std::uint64_t nMatrix = 0;
    for (unsigned i = 0; i < 8; ++i)
        nMatrix |= std::uint64_t{1u << ((i + j) & 7u)} << (8 * (7 - i));
    return nMatrix;
}

// The analysis of one block of 64 positions: the amount found at each (0 for
// none), with the positions that have one.
struct Amounts
{
    __m512i vAmount;
    __mmask64 kMatched;
};

// The matrices of the right rotations by 1 to 7 (entry 0 unused).
struct RightRotations
{
    __m512i vMatrix[8];

    HELT_AVX512 RightRotations()
    {
        for (unsigned j = 0; j < 8; ++j)
            vMatrix[j] = _mm512_set1_epi64(static_cast<long long>(RightRotationMatrix(j)));
    }
};

// vAmount with j wherever the plain byte rotated right by j is the cipher byte.
HELT_AVX512 inline __m512i LayDown(__m512i vAmount, __m512i vPlain, __m512i vCipher,
                                   const RightRotations& rotations, unsigned j)
{
    const __m512i vRotated = _mm512_gf2p8affine_epi64_epi8(vPlain, rotations.vMatrix[j], 0);
    return _mm512_mask_mov_epi8(vAmount, _mm512_cmpeq_epi8_mask(vRotated, vCipher),
                                _mm512_set1_epi8(static_cast<char>(j)));
}

HELT_AVX512 inline Amounts FindAmounts(__m512i vPlain, __m512i vCipher,
                                       const RightRotations& rotations)
{
    // The smallest matching amount wins: the larger ones are laid down first.
    __m512i vAmount = _mm512_setzero_si512();
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 7);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 6);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 5);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 4);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 3);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 2);
    vAmount = LayDown(vAmount, vPlain, vCipher, rotations, 1);
    return {vAmount, _mm512_test_epi8_mask(vAmount, vAmount)};
}

// The mask-image bytes: 32 times the amount where one was found. Amounts are
// at most 7, so shifting 16-bit lanes moves no bit across bytes.
HELT_AVX512 inline __m512i ImageBytes(const Amounts& found, __m512i vImageIn)
{
    return _mm512_mask_mov_epi8(vImageIn, found.kMatched, _mm512_slli_epi16(found.vAmount, 5));
}

// Positions kept in the cache; the mask is written under a byte mask, so
// its old entries are never read.
HELT_AVX512 void DeriveMaskFrom(LONG i, const BYTE* lpPlain, const BYTE* lpCipher, LONG n,
                                LPBYTE lpMask, const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    const RightRotations rotations;
    for (; i + kVector <= n; i += kVector)
    {
        const Amounts found = FindAmounts(Load(lpPlain + i), Load(lpCipher + i), rotations);
        _mm512_mask_storeu_epi8(lpMask + i, found.kMatched, found.vAmount);
        _mm512_storeu_si512(lpImageOut + i, ImageBytes(found, Load(lpImageIn + i)));
    }
    portable::DeriveMask(lpPlain + i, lpCipher + i, n - i, lpMask + i, lpImageIn + i,
                         lpImageOut + i);
}

// A line of the mask: around the caches when every entry in it changes,
// else under a byte mask.
HELT_AVX512 inline void StoreMaskLine(LPBYTE lpLine, __m512i vAmount, __mmask64 kMatched)
{
    if (kMatched == ~__mmask64{0})
        _mm512_stream_si512(reinterpret_cast<__m512i*>(lpLine), vAmount);
    else
        _mm512_mask_storeu_epi8(lpLine, kMatched, vAmount);
}

// Positions written around the caches, from an i at which lpImageOut is
// aligned. Line u of the mask (from its first aligned byte, nShift positions
// on) takes the end of block u and the start of block u + 1.
HELT_AVX512 void DeriveMaskStreaming(LONG i, const BYTE* lpPlain, const BYTE* lpCipher, LONG n,
                                     LPBYTE lpMask, const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    const LONG nShift = BytesToAlign(lpMask + i, kVector);
    BYTE shifted[kVector];
    for (LONG b = 0; b < kVector; ++b)
        shifted[b] = static_cast<BYTE>(nShift + b);
    const __m512i vShifted = _mm512_loadu_si512(shifted);
    const __mmask64 kHead = nShift == 0 ? 0 : (__mmask64{1} << nShift) - 1;

    const RightRotations rotations;
    Amounts previous{_mm512_setzero_si512(), 0};
    const LONG nFirst = i;
    for (; i + kVector <= n; i += kVector)
    {
        const __m512i vCipher = Load(lpCipher + i);
        const Amounts found = FindAmounts(Load(lpPlain + i), vCipher, rotations);
        const __m512i vImageIn = lpImageIn == lpCipher ? vCipher : Load(lpImageIn + i);
        _mm512_stream_si512(reinterpret_cast<__m512i*>(lpImageOut + i),
                            ImageBytes(found, vImageIn));
        if (nShift == 0)
            StoreMaskLine(lpMask + i, found.vAmount, found.kMatched);
        else if (i == nFirst)
            _mm512_mask_storeu_epi8(lpMask + i, found.kMatched & kHead, found.vAmount);
        else
            StoreMaskLine(lpMask + i - kVector + nShift,
                          _mm512_permutex2var_epi8(previous.vAmount, vShifted, found.vAmount),
                          (previous.kMatched >> nShift) | (found.kMatched << (kVector - nShift)));
        previous = found;
    }
    // The end of the last block, before the bytes left to the portable form.
    if (nShift != 0 && i > nFirst)
        _mm512_mask_storeu_epi8(lpMask + i - kVector, previous.kMatched & ~kHead, previous.vAmount);
    portable::DeriveMask(lpPlain + i, lpCipher + i, n - i, lpMask + i, lpImageIn + i,
                         lpImageOut + i);
}
} // namespace

void RotateByKeyBits(const BYTE* lpIn, LPBYTE lpOut, LONG n, const BYTE* lpKeyBits,
                     const RotationTable& table)
{
    if (!Streams(n))
        return RotateByKeyBitsFrom<false>(0, lpIn, lpOut, n, lpKeyBits, table);
    LONG i = BytesToAlign(lpOut, n);
    portable::RotateByKeyBits(lpIn, lpOut, i, lpKeyBits, table);
    // One vector with plain loads when the windows cannot start yet.
    RotateByKeyBitsFrom<true>(i, lpIn, lpOut, i + kVector, lpKeyBits, table);
    i = RotateByKeyBitsInWindows(i + kVector, lpIn, lpOut, n, lpKeyBits, table);
    RotateByKeyBitsFrom<true>(i, lpIn, lpOut, n, lpKeyBits, table);
    _mm_sfence();
}

void RotateLeftByMask(const BYTE* lpIn, const BYTE* lpMask, LONG n, LPBYTE lpOut)
{
    if (!Streams(n))
        return RotateLeftByMaskFrom<false>(0, lpIn, lpMask, n, lpOut);
    LONG i = BytesToAlign(lpOut, n);
    portable::RotateLeftByMask(lpIn, lpMask, i, lpOut);
    // One vector with plain loads when the windows cannot start yet.
    RotateLeftByMaskFrom<true>(i, lpIn, lpMask, i + kVector, lpOut);
    i = RotateLeftByMaskInWindows(i + kVector, lpIn, lpMask, n, lpOut);
    RotateLeftByMaskFrom<true>(i, lpIn, lpMask, n, lpOut);
    _mm_sfence();
}

void DeriveMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                const BYTE* lpImageIn, LPBYTE lpImageOut)
{
    if (!Streams(n))
        return DeriveMaskFrom(0, lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
    const LONG nHead = BytesToAlign(lpImageOut, n);
    portable::DeriveMask(lpPlain, lpCipher, nHead, lpMask, lpImageIn, lpImageOut);
    DeriveMaskStreaming(nHead, lpPlain, lpCipher, n, lpMask, lpImageIn, lpImageOut);
    _mm_sfence();
}
} // namespace kernels::avx512

#endif
