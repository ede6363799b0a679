// SPDX-License-Identifier: MIT
// The pictures of a handout: the lecturer's, turned to grey and measured for
// the attack before anything is dealt; the demo's, which serve as known
// pictures in a variant of each student's own; and the secret pictures as a
// student gets them, each their own.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "measure/GreyImage.h"

class CDib;
struct CCliRun;

// The share of a secret picture's positions whose rotation the known pair
// must determine: a known plain byte whose eight rotations all differ.
inline constexpr double kLeastDeterminedShare = 0.8;

// Where a picture comes from: a file of the lecturer's, or one of the demo's
// built-in pictures (strPath empty).
struct PictureSource
{
    std::string strName; // the file's name, as the answers name it
    std::string strPath;
};

// A picture as the handout deals it, measured once it has been read.
struct DealtPicture
{
    PictureSource source;
    int nWidth = 0; // in grey, cut to a multiple of 4 pixels
    int nHeight = 0;
    std::uint64_t nDetermined = 0; // positions a known pair determines, over the whole picture
    // The same among the first N positions, for each secret size N below the
    // whole, once measured.
    std::map<std::uint64_t, std::uint64_t> determinedAmongFirst;

    std::uint64_t Bytes() const
    {
        return static_cast<std::uint64_t>(nWidth) * static_cast<std::uint64_t>(nHeight);
    }
    // How many of the first nBytes positions a known pair of this picture
    // determines; 0 when it is smaller or that size was not measured.
    std::uint64_t DeterminedAmongFirst(std::uint64_t nBytes) const;
};

// Every regular file of a folder, in the order of their names; false, having
// said why, when the folder cannot be read.
bool ListPictureFolder(CCliRun& run, const std::string& strDir, std::vector<PictureSource>& files);
// The demo's two pictures.
std::vector<PictureSource> BuiltInPictures();

// How a picture was read.
enum class PictureRead
{
    Read,
    LeftOut, // it does not open, or is narrower than 4 pixels: strWhy says why
    Failed,  // the run must stop (out of memory); it has been said
};

// Reads a picture as the handout deals it: 8-bit grey, each pixel the luma of
// its colour (the rule of the grey command; a grey picture keeps its levels),
// the width cut down to a multiple of 4 so that the cipher, which turns the
// first width x height bytes of the stored rows, turns every pixel.
PictureRead ReadDealtPicture(CCliRun& run, const PictureSource& source, GreyImage& grey,
                             std::string& strWhy);

// How many among the first positions of a dealt picture (in the order the
// cipher turns them: stored rows, bottom row first) a known pair of it
// determines, at each of the sizes given (each at most the picture's).
std::map<std::uint64_t, std::uint64_t> DeterminedAmongFirst(const GreyImage& grey,
                                                            std::span<const std::uint64_t> sizes);

// A variant of a picture: mirrored left to right, upside down, turned about
// its diagonal (square pictures only), then shifted round by (dx, dy) pixels.
struct PictureVariant
{
    bool bMirror = false;
    bool bFlip = false;
    bool bTranspose = false;
    int dx = 0;
    int dy = 0;
};

// A variant drawn from the platform's random source.
PictureVariant DrawVariant(const GreyImage& picture);
// The variant of a picture.
GreyImage MakeVariant(const GreyImage& picture, const PictureVariant& variant);
// "mirrored, upside down, shifted by (12, 200)", or "as it is".
std::string VariantText(const PictureVariant& variant);

// A student's own copy of a secret picture that others may get too: every
// level moved by -1, 0 or +1 at random from the seed (no eye sees it), so
// that a classmate's copy differs from it in about five bytes of eight.
void MakeOwnCopy(GreyImage& picture, std::uint64_t nSeed);
