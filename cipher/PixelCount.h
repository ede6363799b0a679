// SPDX-License-Identifier: MIT
// How many pixel bytes of an image the cipher's commands process.
#pragma once

#include <span>

#include "platform/core/Types.h"

class CDib;

// width x height. The loader admits only positive sizes whose product fits
// in 32 bits; the one count 2^31 - 1 (a 1-bit image that wide) is taken as one
// less, so that the key stream can count its pixel count + 1 bits in 32 bits.
// Such an image's pixel array is far shorter, so no byte is processed
// differently. 0 for an image without a size.
LONG CipherPixelCount(const CDib& dib);

// How many of the first nCount bytes the image's pixel array really holds:
// images of fewer than 8 bits per pixel hold fewer bytes than pixels.
LONG BytesWithin(LONG nCount, const CDib& dib);
// Those bytes themselves; none when the image holds no image.
std::span<const BYTE> PixelBytesWithin(LONG nCount, const CDib& dib);
