// SPDX-License-Identifier: MIT
// Small images whose measures are known by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "measure/GreyImage.h"

inline GreyImage MakeImage(int nWidth, int nHeight, const std::function<int(int x, int y)>& level)
{
    GreyImage image{nWidth, nHeight, {}};
    image.levels.reserve(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight));
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            image.levels.push_back(static_cast<BYTE>(level(x, y)));
    return image;
}

inline GreyImage ConstantImage(int nWidth, int nHeight, int nLevel)
{
    return MakeImage(nWidth, nHeight, [=](int, int) { return nLevel; });
}

// 0 and 255 in a checkerboard of single pixels.
inline GreyImage CheckerImage(int nWidth, int nHeight)
{
    return MakeImage(nWidth, nHeight, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
}

// Levels drawn from mt19937 with the given seed (its sequence is fixed by the
// language, so the image is the same in every build).
inline GreyImage RandomImage(int nWidth, int nHeight, std::uint32_t nSeed)
{
    std::mt19937 random(nSeed);
    return MakeImage(nWidth, nHeight, [&](int, int) { return static_cast<int>(random() >> 24); });
}
