// SPDX-License-Identifier: MIT
#include "cipher/CipherKey.h"

#include "platform/core/Random.h"

namespace
{
constexpr int kLevels = 256;
constexpr double kInvRandRange = 1.0 / 32768.0; // 2^-15, exact

// 1 + (7 r) div 32768, as 1 minus the truncation of r * (-7 * 2^-15).
BYTE DrawAmount(int r)
{
    return static_cast<BYTE>(1 - static_cast<int>(static_cast<double>(r) * (-7.0 * kInvRandRange)));
}
} // namespace

bool CCipherKey::IsValid() const
{
    return Alpha >= 1 && Alpha <= 7 && Beta >= 1 && Beta <= 7;
}

CCipherKey CCipherKey::DrawRandom()
{
    CCipherKey key;
    const int r1 = platform::Random();
    key.x0 = static_cast<BYTE>(static_cast<int>(static_cast<double>(r1) * kLevels * kInvRandRange));
    key.Beta = DrawAmount(platform::Random());
    key.Alpha = DrawAmount(platform::Random());
    return key;
}
