// The known-plaintext attack: recover the rotation at every position from one
// plain and cipher pair, and undo it on another cipher image.
#pragma once

#include "platform/core/Types.h"

// For each of the first n positions, the smallest right rotation 1..7 that
// turns lpPlain[i] into lpCipher[i] goes to lpMask[i], and 32 times it to
// lpMaskImage[i]; positions without a match are left alone.
void DeriveRotationMask(const BYTE* lpPlain, const BYTE* lpCipher, LONG n, LPBYTE lpMask,
                        LPBYTE lpMaskImage);
// lpOut[i] = lpCipher[i] rotated left by lpMask[i], for the first n positions.
void BreakWithMask(const BYTE* lpCipher, const BYTE* lpMask, LONG n, LPBYTE lpOut);
