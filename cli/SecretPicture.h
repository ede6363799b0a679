// SPDX-License-Identifier: MIT
// The secret pictures of a handout when the lecturer gives none: made for
// each student from a seed of their own, so that each exists nowhere else and
// none can be rebuilt from a picture the students have.
#pragma once

#include <cstdint>

#include "measure/GreyImage.h"

inline constexpr int kSecretPictureSide = 256;

// A natural-looking grey picture, kSecretPictureSide pixels square: smooth
// shading, shapes with sharp edges, a word and a number in the plot font,
// and a little grain. The same seed gives the same picture on every system.
GreyImage MakeSecretPicture(std::uint64_t nSeed);
