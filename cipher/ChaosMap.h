// SPDX-License-Identifier: MIT
// The logistic map's steps and the key-bit rule, inline: the key
// stream's generation and every loop that reads a key stream without
// generating it (the cursor, the key searches' lanes) apply them from here,
// so that the hot loops compile to what they would with the rule written out.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/core/Types.h"

// The double nearest to 3.99.
inline constexpr double kMu = 3.99;
// A state byte a stands for a / kChaosLevels.
inline constexpr LONG kChaosLevels = 256;

// The 8-bit map at kChaosLevels levels as a table: CChaosStream::Step8 of
// every state byte, made once.
const std::array<BYTE, 256>& Fixed8Table();

// One step of the double map on a state of the stream, which stays in
// [0, 1) (where the guard of CChaosStream::StepIeee never acts): each
// operation in its order, rounded on its own.
inline double StepInStream(double v)
{
    double t = 1.0 - v;
    t = t * kMu;
    t = t * v;
    return t;
}

// The chaos byte of a double state: dLevels times v, truncated toward zero,
// its low 8 bits.
inline BYTE ChaosByteOf(double v, double dLevels = kChaosLevels)
{
    return static_cast<BYTE>(static_cast<long long>(dLevels * v));
}

// Key bit i is bit 7 - i mod 8 of chaos byte i / 8 (nChaosByte): each chaos
// byte gives eight key bits, its most significant bit first. i is signed, as
// the callers' positions are: GCC then vectorises the search's loop over the
// 256 x0 with 16-bit shifts; with an unsigned i it takes 32-bit ones, twice
// the work.
inline constexpr unsigned KeyBitOf(BYTE nChaosByte, LONG i)
{
    return (nChaosByte >> (7 - i % 8)) & 1u;
}

// The two key bits that choose the rotation of pixel i, as 2 b(i) + b(i + 1):
// nByte is chaos byte i / 8, nNextByte chaos byte (i + 1) / 8 (the same byte
// unless i mod 8 is 7).
inline constexpr unsigned KeyBitPairOf(BYTE nByte, BYTE nNextByte, LONG i)
{
    return 2 * KeyBitOf(nByte, i) + KeyBitOf(nNextByte, i + 1);
}

// The 8 key bits of every chaos byte, as bytes 0 or 1.
inline constexpr std::array<std::array<BYTE, 8>, 256> kKeyBitsOfByte = []
{
    std::array<std::array<BYTE, 8>, 256> table{};
    for (unsigned c = 0; c < 256; ++c)
        for (unsigned k = 0; k < 8; ++k)
            table[c][k] = static_cast<BYTE>(KeyBitOf(static_cast<BYTE>(c), static_cast<LONG>(k)));
    return table;
}();

// The key bits of n whole chaos bytes, 8 a byte, into lpKeyBits.
inline void WriteKeyBitsOf(const BYTE* lpChaos, std::size_t n, LPBYTE lpKeyBits)
{
    for (std::size_t j = 0; j < n; ++j)
        std::memcpy(lpKeyBits + 8 * j, kKeyBitsOfByte[lpChaos[j]].data(), 8);
}
