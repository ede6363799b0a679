// SPDX-License-Identifier: MIT
// Dialog units: x units are a quarter of the dialog font's average Latin
// letter width, y units an eighth of its height.
#pragma once

#include <QFont>
#include <QRect>

struct DialogBaseUnits
{
    int cx = 0; // average width of "A".."Z", "a".."z", rounded
    int cy = 0; // font height
};

// The dialog font: the face at a point size taken at 96 pixels per inch, so
// that a layout does not move with the screen. "宋体" is a Song face, which
// is installed here as Noto Serif CJK SC.
QFont DialogFont(const char* lpszFaceName, int nPointSize);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units converted to pixels.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);
