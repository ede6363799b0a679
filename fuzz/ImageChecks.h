// SPDX-License-Identifier: MIT
// What must hold of an image after any operation, success or failure: its
// views and sizes agree with each other and lie inside its buffer.
#pragma once

#include <string>
#include <vector>

#include "image/Dib.h"
#include "image/DibInvariant.h"

namespace fuzzdrive
{
// The image's buffer, the bytes of its file.
inline std::vector<BYTE> ImageBytes(const CDib& dib)
{
    if (dib.m_lpBuf == nullptr)
        return {};
    return {dib.m_lpBuf, dib.m_lpBuf + dib.m_dwFileSize};
}

// Empty when the image is consistent, else what is wrong.
inline std::string CheckImage(const CDib& dib)
{
    return CheckDibInvariant(dib);
}
} // namespace fuzzdrive
