// SPDX-License-Identifier: MIT
#include "cipher/KeyText.h"

const char* ArithmeticName(ChaosArithmetic nArithmetic)
{
    return nArithmetic == Fixed8 ? "8-bit fixed point" : "IEEE double";
}
