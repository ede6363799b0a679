// SPDX-License-Identifier: MIT
// File dialogs over Qt: the desktop's file dialog, else Qt's own.
#pragma once

#include <string>

#include "platform/window/FileDialog.h"

// The Qt name filter of a pair: the description, then the patterns in
// parentheses ("*.*" matches every name, as it does in the filter syntax).
std::string QtNameFilter(const FileFilter& filter);
