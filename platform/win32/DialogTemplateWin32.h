// SPDX-License-Identifier: MIT
// Our dialog templates as the system's in-memory DLGTEMPLATE, for
// DialogBoxIndirectParamW and CreateDialogIndirectParamW.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/DialogTemplate.h"

namespace platform::win32
{
// The template as 16-bit words (the block is DWORD-aligned where the
// vector's storage is, which new gives): header, caption, DS_SETFONT's point
// size and face, then each item on a DWORD boundary with its class atom, its
// text (an icon's all-digit text as the resource ordinal) and no creation
// data. The data have no position: the dialog is centred (DS_CENTER).
// Texts are UTF-8 (a text that is not is left empty).
std::vector<std::uint16_t> DialogTemplateWords(const DialogTemplate& dlgTemplate);
} // namespace platform::win32
