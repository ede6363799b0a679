// SPDX-License-Identifier: MIT
// Which vector instructions the byte loops of the cipher use. The program is
// built for the baseline x86-64 processor; wider instructions are chosen when
// the processor running it has them, and every loop has a portable form that
// gives the same bytes. The WebAssembly build is built with its 128-bit
// vectors, which every engine that runs it has.
#pragma once

enum class SimdLevel : int
{
    Portable = 0, // plain C++, any processor
    Simd128 = 1,  // 16 bytes at a time (WebAssembly's 128-bit vectors)
    Avx2 = 2,     // 32 bytes at a time (x86-64 processors with AVX2)
    Avx512 = 3,   // 64 bytes at a time (AVX-512 BW, VL and VBMI, with GFNI)
};

// The widest level this processor offers.
SimdLevel DetectedSimdLevel();
// The level the loops use: the detected one, unless limited below it.
SimdLevel ActiveSimdLevel();
// Keeps the loops at or below nLevel (tests run every form this way); the
// detected level is never exceeded.
void LimitSimdLevel(SimdLevel nLevel);
