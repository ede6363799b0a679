// SPDX-License-Identifier: MIT
#include "platform/window/DropFiles.h"

UINT DragQueryFileCount(HDROP hDrop)
{
    return hDrop != nullptr ? static_cast<UINT>(hDrop->files.size()) : 0;
}

std::string DragQueryFile(HDROP hDrop, UINT iFile)
{
    if (iFile >= DragQueryFileCount(hDrop))
        return {};
    return hDrop->files[iFile];
}
