// SPDX-License-Identifier: MIT
// Whether an image's file could be opened at all: the image records that
// failure without a message, so the command line has to say it.
#pragma once

#include <functional>
#include <string>

class CDib;

// Runs the operation (a load or save of dib) and tells whether its file could
// not be opened. The image's record of its last failure is kept otherwise.
bool FileCouldNotBeOpened(CDib& dib, const std::function<void()>& operation);
// Why the last file that could not be opened could not ("not a regular file").
std::string OpenFailureReason();
