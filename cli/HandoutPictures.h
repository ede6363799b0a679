// SPDX-License-Identifier: MIT
// The pictures of a handout: every image in a lecturer's folder, or the
// demo's built-in pictures, which every student gets in a variant of their own
// (the demo writes the originals where any student can find them).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/Dib.h"

struct CCliRun;

struct HandoutPicture
{
    std::string strName; // the file's name, as the answers name it
    std::unique_ptr<CDib> pDib;
};

// Every file in the folder that opens as an image, in the order of their
// names; a note on err names each file that does not open, and why.
bool LoadPictureFolder(CCliRun& run, const std::string& strDir,
                       std::vector<HandoutPicture>& pictures);
// The demo's pictures, as the demo writes them.
bool LoadBuiltInPictures(CCliRun& run, std::vector<HandoutPicture>& pictures);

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
PictureVariant DrawVariant(const CDib& picture);
// The variant of an 8-bit picture; false when the copy could not be made.
bool MakeVariant(const CDib& picture, const PictureVariant& variant, CDib& out);
// "mirrored, upside down, shifted by (12, 200)", or "as it is".
std::string VariantText(const PictureVariant& variant);
