// SPDX-License-Identifier: MIT
// The key and its arithmetic in words, as the hosts show them.
#pragma once

#include "cipher/CipherKey.h"

// "8-bit fixed point" or "IEEE double"; every value but Fixed8 is the double.
const char* ArithmeticName(ChaosArithmetic nArithmetic);
