// SPDX-License-Identifier: MIT
#include "cipher/SimdLevel.h"

namespace
{
SimdLevel Detect()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni") &&
        __builtin_cpu_supports("avx2"))
        return SimdLevel::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return SimdLevel::Avx2;
#elif defined(__wasm_simd128__)
    return SimdLevel::Simd128;
#endif
    return SimdLevel::Portable;
}

SimdLevel g_nLimit = SimdLevel::Avx512;
} // namespace

SimdLevel DetectedSimdLevel()
{
    static const SimdLevel nDetected = Detect();
    return nDetected;
}

SimdLevel ActiveSimdLevel()
{
    const SimdLevel nDetected = DetectedSimdLevel();
    return g_nLimit < nDetected ? g_nLimit : nDetected;
}

void LimitSimdLevel(SimdLevel nLevel)
{
    g_nLimit = nLevel;
}
