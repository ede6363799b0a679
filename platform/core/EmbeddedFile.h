// SPDX-License-Identifier: MIT
// A file built into the program as a byte array (cmake/EmbedFiles.cmake
// writes the tables), so that the program needs no data files beside it.
#pragma once

#include <cstddef>

struct EmbeddedFile
{
    const char* pszName; // the file's name, e.g. "shapes.bmp"
    const unsigned char* pData;
    std::size_t nSize;
};
