// SPDX-License-Identifier: MIT
#include "cipher/ChaosMap.h"

#include "cipher/ChaosStream.h"

const std::array<BYTE, 256>& Fixed8Table()
{
    static const std::array<BYTE, 256> table = CChaosStream().Step8Table();
    return table;
}
