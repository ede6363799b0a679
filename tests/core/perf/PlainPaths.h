// SPDX-License-Identifier: MIT
// The plain forms of the fast loops, one byte or one step at a time, written
// straight from the rules; the fast forms must give the same bytes. Random
// inputs come from a seed that every test prints (HELT_SEED=n repeats a run).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cipher/Analysis.h"
#include "cipher/ChaosStream.h"
#include "cipher/RotationCipher.h"
#include "cipher/SimdLevel.h"

namespace plain
{
inline void Encrypt(std::vector<BYTE>& bytes, const std::vector<BYTE>& keyBits,
                    const CCipherKey& key)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = RotateByte(bytes[i], keyBits[i], RotationAmount(keyBits[i + 1], key));
}

inline void Decrypt(std::vector<BYTE>& bytes, const std::vector<BYTE>& keyBits,
                    const CCipherKey& key)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = RotateByte(bytes[i], static_cast<BYTE>(1 - keyBits[i]),
                              RotationAmount(keyBits[i + 1], key));
}

inline void Derive(const std::vector<BYTE>& plainBytes, const std::vector<BYTE>& cipherBytes,
                   std::vector<BYTE>& mask, std::vector<BYTE>& maskImage)
{
    for (std::size_t i = 0; i < plainBytes.size(); ++i)
        for (BYTE j = 1; j <= 7; ++j)
            if (RotateByte(plainBytes[i], 0, j) == cipherBytes[i])
            {
                mask[i] = j;
                maskImage[i] = static_cast<BYTE>(j << 5);
                break;
            }
}

inline std::vector<BYTE> Break(const std::vector<BYTE>& cipherBytes, const std::vector<BYTE>& mask)
{
    std::vector<BYTE> out(cipherBytes.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = RotateByte(cipherBytes[i], 1, mask[i]);
    return out;
}

// The chaos bytes (nChaos of them) and nPixels + 1 key bits.
struct Stream
{
    std::vector<BYTE> chaos;
    std::vector<BYTE> keyBits;
};

inline Stream Generate(BYTE x0, ChaosArithmetic nArithmetic, LONG nPixels)
{
    const CChaosStream steps;
    Stream s;
    s.chaos.resize(static_cast<std::size_t>(nPixels / 8 + 1));
    s.chaos[0] = x0;
    double v = x0 / 256.0;
    for (std::size_t i = 1; i < s.chaos.size(); ++i)
    {
        if (nArithmetic == Fixed8)
            s.chaos[i] = steps.Step8(s.chaos[i - 1]);
        else
        {
            v = CChaosStream::StepIeee(v);
            s.chaos[i] = static_cast<BYTE>(static_cast<long long>(256.0 * v));
        }
    }
    s.keyBits.resize(static_cast<std::size_t>(nPixels) + 1);
    for (std::size_t n = 0; n < s.keyBits.size(); ++n)
        s.keyBits[n] = (s.chaos[n / 8] >> (7 - n % 8)) & 1;
    return s;
}
} // namespace plain

// The seed of this test: HELT_SEED when set, else a fresh one; printed so
// that a failure can be run again.
inline unsigned TestSeed()
{
    const char* pszSeed = std::getenv("HELT_SEED");
    const unsigned nSeed = pszSeed != nullptr
                               ? static_cast<unsigned>(std::strtoul(pszSeed, nullptr, 10))
                               : std::random_device{}();
    std::printf("[   SEED   ] %s: HELT_SEED=%u\n",
                ::testing::UnitTest::GetInstance()->current_test_info()->name(), nSeed);
    return nSeed;
}

inline std::vector<BYTE> RandomBytes(std::mt19937& engine, std::size_t n)
{
    std::vector<BYTE> bytes(n);
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(engine());
    return bytes;
}

// Every form of the byte loops this processor can run.
inline std::vector<SimdLevel> AvailableLevels()
{
    std::vector<SimdLevel> levels = {SimdLevel::Portable};
#if defined(__wasm_simd128__)
    levels.push_back(SimdLevel::Simd128);
#endif
    if (DetectedSimdLevel() >= SimdLevel::Avx2)
        levels.push_back(SimdLevel::Avx2);
    if (DetectedSimdLevel() >= SimdLevel::Avx512)
        levels.push_back(SimdLevel::Avx512);
    return levels;
}

inline const char* LevelName(SimdLevel nLevel)
{
    switch (nLevel)
    {
    case SimdLevel::Avx512:
        return "avx512";
    case SimdLevel::Avx2:
        return "avx2";
    case SimdLevel::Simd128:
        return "simd128";
    default:
        return "portable";
    }
}

// Runs the loops at one level while it lives.
class CSimdLevelScope
{
public:
    explicit CSimdLevelScope(SimdLevel nLevel) { LimitSimdLevel(nLevel); }
    ~CSimdLevelScope() { LimitSimdLevel(SimdLevel::Avx512); }
    CSimdLevelScope(const CSimdLevelScope&) = delete;
    CSimdLevelScope& operator=(const CSimdLevelScope&) = delete;
};

// Lengths around the vector width and the streaming size, all odd or one
// off a power of two, so that heads and tails are exercised.
inline const std::vector<std::size_t>& OddLengths()
{
    static const std::vector<std::size_t> lengths = {
        0, 1, 31, 32, 33, 63, 65, 97, 1001, 4099, 65537, (std::size_t{8} << 20) + 77};
    return lengths;
}
