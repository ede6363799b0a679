// SPDX-License-Identifier: MIT
// The files of a drop on a window that accepts them: what WM_DROPFILES hands
// its handler, and how the handler reads it.
#pragma once

#include <string>
#include <vector>

#include "platform/window/WinDefs.h"

struct DropFiles
{
    std::vector<std::string> files; // full local paths, in the order dropped
};

// The number of files dropped.
UINT DragQueryFileCount(HDROP hDrop);
// The full path of one dropped file; empty when there is no such file.
std::string DragQueryFile(HDROP hDrop, UINT iFile);
