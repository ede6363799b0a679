// SPDX-License-Identifier: MIT
#include "platform/window/DialogUnits.h"

CRect MapDialogUnits(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    const LONG nLeft = MulDiv(x, units.cx, 4);
    const LONG nTop = MulDiv(y, units.cy, 8);
    return {nLeft, nTop, nLeft + MulDiv(cx, units.cx, 4), nTop + MulDiv(cy, units.cy, 8)};
}
