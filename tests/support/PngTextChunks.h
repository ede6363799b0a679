// SPDX-License-Identifier: MIT
// PNG files whose metadata costs far more than their pixels: text chunks,
// each a small piece of the file that inflates to megabytes. A reader that
// decompresses or keeps them pays seconds and gigabytes for a tiny picture.
#pragma once

#include <cstddef>

#include "tests/support/BmpFile.h"

enum class PngTextKind
{
    Compressed,    // zTXt
    International, // iTXt, compressed
};

// `png` with `nChunks` text chunks of the kind inserted after its header
// chunk, each inflating to `nInflatedBytes` bytes of text. Empty if `png`
// does not start with a PNG signature and a header chunk.
Bytes WithTextChunks(const Bytes& png, PngTextKind kind, std::size_t nChunks,
                     std::size_t nInflatedBytes);
