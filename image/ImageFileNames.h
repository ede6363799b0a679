// SPDX-License-Identifier: MIT
// The kinds of image file that a name asks for when an image is saved: its
// extension decides, in any case (what a file holds is told by its bytes).
#pragma once

#include <string>

// The file's name without its folder ("p1.bmp" of "lab/p1.bmp"), either
// separator; the whole text when it has none.
std::string FileNameOf(const std::string& strPath);

bool IsPngFileName(const std::string& strPath);
// ".jpg" or ".jpeg": a kind the image is never saved as.
bool IsJpegFileName(const std::string& strPath);
