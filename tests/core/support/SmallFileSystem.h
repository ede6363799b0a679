// SPDX-License-Identifier: MIT
// A small tmpfs mounted over a test's folder, to fill up or run out of
// inodes for real. Only the superuser may mount one, and under WebAssembly
// (node's file system) there is no mounting at all: the callers fall back
// or skip.
#pragma once

#include <string>

#include <unistd.h>

#if !defined(__EMSCRIPTEN__)
#include <sys/mount.h>
#endif

// Mounts a tmpfs with these options ("size=64k") on strFolder; false when
// this process may not.
inline bool MountSmallFileSystem(const std::string& strFolder, const char* pszOptions)
{
#if defined(__EMSCRIPTEN__)
    (void)strFolder;
    (void)pszOptions;
    return false;
#else
    return ::geteuid() == 0 && ::mount("tmpfs", strFolder.c_str(), "tmpfs", 0, pszOptions) == 0;
#endif
}

inline void UnmountSmallFileSystem(const std::string& strFolder)
{
#if defined(__EMSCRIPTEN__)
    (void)strFolder;
#else
    ::umount2(strFolder.c_str(), MNT_DETACH);
#endif
}
