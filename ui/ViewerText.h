// SPDX-License-Identifier: MIT
// The image viewer's status line.
#pragma once

#include <optional>
#include <string>

#include "platform/window/WinDefs.h"

class CDib;
class CCipherWorkbench;

// The file's name (without its folder), the shown image's width x height and
// bit count, and, where the cursor is over a picture, the pixel's position
// and byte index, the plain and cipher bytes there and, where the pair
// tells it, the rotation there with where it comes from (ReadRotation: the
// mask when bMaskOfPairHeld, else the key that made the cipher image). The
// point is the pixel (x from the left, y from the top).
std::string ViewerStatusText(const CCipherWorkbench& workbench, bool bMaskOfPairHeld,
                             const CDib* pShown, const CDib* pPlain, const CDib* pCipher,
                             const std::optional<CPoint>& point);
