// SPDX-License-Identifier: MIT
// What both halves of the file layer (POSIX and Win32) share: the injected
// faults and the naming of the temporary files of a save. Only the file
// layer's own sources include this.
#pragma once

#include <string>

namespace platform::detail
{
// Each counts one call of its kind; true when this call is to fail.
bool NextReadFails();
bool NextReadIsShort();
bool NextWriteFails();

// 0, or the error with which an open of strPath is refused before it is
// made, because it would wait: a pipe (for reading, or for writing without a
// reader) or a terminal. Where the open cannot be kept from waiting (node's
// file system drops O_NONBLOCK) the file's type is looked at first;
// elsewhere the open itself does not wait, and this is always 0.
int WouldWaitToOpen(const std::string& strPath, bool bRead);

// The name of a save's temporary file, short and bounded whatever the
// target's name: ".vorn-" PID "-" COUNTER ".tmp".
std::string TempFileName(unsigned long nPid, unsigned long nSerial);
// The process that made a temporary file of ours, from its name; 0 when the
// name is not of that naming.
unsigned long TempFileOwner(const char* pszName);
// The pattern of those names for a folder listing.
constexpr char kTempPattern[] = ".vorn-*.tmp";
} // namespace platform::detail
