// SPDX-License-Identifier: MIT
// Dialog units over Qt: the dialog font and the base units its metrics give.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogUnits.h"

// The dialog font: the face at a point size taken at 96 pixels per inch, so
// that a layout does not move with the screen. "宋体" is a Song face, which
// is installed here as Noto Serif CJK SC.
QFont DialogFont(const char* lpszFaceName, int nPointSize);

// The template's font at nPercent % of its size.
QFont ScaledDialogFont(const DialogTemplate& dlgTemplate, int nPercent);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units converted to pixels.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);
