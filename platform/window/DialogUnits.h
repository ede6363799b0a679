// SPDX-License-Identifier: MIT
// Dialog units: x units are a quarter of the dialog font's average Latin
// letter width, y units an eighth of its height.
#pragma once

#include "platform/window/WinDefs.h"

struct DialogBaseUnits
{
    int cx = 0; // average width of "A".."Z", "a".."z", rounded
    int cy = 0; // font height
};

// A rectangle in dialog units converted to pixels.
CRect MapDialogUnits(const DialogBaseUnits& units, int x, int y, int cx, int cy);
