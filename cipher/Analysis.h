// SPDX-License-Identifier: MIT
// The known-plaintext attack: recover the rotation at every position from one
// plain and cipher pair, and undo it on another cipher image.
#pragma once

#include "platform/core/Types.h"

// For each of the first n positions, the smallest right rotation 1..7 that
// turns lpPlain[i] into lpCipher[i] goes to lpMask[i], and 32 times it to
// lpMaskImage[i]; positions without a match are left alone.
void DeriveRotationMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                        LPBYTE lpMaskImage);
// The same for a mask image that is a copy of the cipher bytes, written here
// in the same pass: each of its first n bytes becomes 32 times the amount
// found, or the cipher byte where none is found.
void DeriveRotationMaskOverCipher(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                                  LPBYTE lpMaskImage);
// lpOut[i] = lpCipher[i] rotated left by lpMask[i], for the first n positions.
void BreakWithMask(const BYTE* lpCipher, const BYTE* lpMask, LONG n, LPBYTE lpOut);
