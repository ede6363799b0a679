// SPDX-License-Identifier: MIT
// The kinds of image file that a name asks for when an image is saved: its
// extension decides, in any case (what a file holds is told by its bytes).
#pragma once

#include <string>

bool IsPngFileName(const std::string& strPath);
// ".jpg" or ".jpeg": a kind the image is never saved as.
bool IsJpegFileName(const std::string& strPath);
