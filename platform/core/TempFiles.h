// SPDX-License-Identifier: MIT
// The temporary files of the saves in progress, and the signals that must not
// leave them behind.
//
// A save registers its temporary file while it exists. A program that wants
// them removed when it is interrupted, terminated or hung up calls
// RemoveTempFilesOnSignals once at start: the handler only removes the
// registered files (nothing but unlink, safe inside a signal handler) and then
// ends the program by the same signal, as if there were no handler.
#pragma once

#include <string>

namespace platform
{
// Registers a temporary file; the slot to forget it by, or -1 when the
// registry is full or the path too long (the file is then not removed by a
// signal, everything else works).
int RegisterTempFile(const std::string& strPath);
// Forgets a registered file (after it was renamed or removed); -1 does nothing.
void ForgetTempFile(int nSlot);

// SIGINT, SIGTERM and SIGHUP remove the registered files before the program
// ends by them.
void RemoveTempFilesOnSignals();
// A write beyond the limit of a file's size (ulimit -f) fails with EFBIG, a
// write error, instead of ending the program by SIGXFSZ.
void IgnoreFileSizeSignal();
} // namespace platform
