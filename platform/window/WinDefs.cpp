// SPDX-License-Identifier: MIT
#include "platform/window/WinDefs.h"

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long nProduct = static_cast<long long>(a) * b;
    const long long nHalf = (c > 0 ? c : -c) / 2;
    const bool bNegative = (nProduct < 0) != (c < 0);
    const long long nAbs = (nProduct < 0 ? -nProduct : nProduct);
    const long long nDiv = (c < 0 ? -static_cast<long long>(c) : c);
    const long long nResult = (nAbs + nHalf) / nDiv;
    return static_cast<int>(bNegative ? -nResult : nResult);
}
