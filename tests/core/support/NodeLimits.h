// SPDX-License-Identifier: MIT
// What the WebAssembly build cannot do under node, where the tests that need
// it are skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#if defined(__EMSCRIPTEN__)
// Skips the test under WebAssembly, with the reason.
#define SKIP_UNDER_WEBASSEMBLY(reason) GTEST_SKIP() << (reason)
#else
#define SKIP_UNDER_WEBASSEMBLY(reason) static_cast<void>(0)
#endif

// The reasons.
inline constexpr char kNoFifosUnderNode[] =
    "node's file system makes no FIFOs (mkfifo makes a plain file there); the CLI tests open "
    "and save onto a FIFO the shell made";
inline constexpr char kNoProcessesUnderNode[] =
    "WebAssembly has no processes: no fork, signals, setuid or file size limit";
inline constexpr char kNoLocksUnderNode[] =
    "emscripten's flock takes no lock, so a save removes no other temporary file there";
inline constexpr char kNoUmaskUnderNode[] =
    "node creates files with its own process's umask, which WebAssembly cannot read";
inline constexpr char kNoPagesUnderNode[] =
    "WebAssembly's memory is one block, with no pages to map or to ask about";

// Makes a FIFO at strPath (a std::string), or skips the test where none can
// be made.
#if defined(__EMSCRIPTEN__)
#define MAKE_FIFO_OR_SKIP(strPath) GTEST_SKIP() << kNoFifosUnderNode
#else
#define MAKE_FIFO_OR_SKIP(strPath) ASSERT_EQ(::mkfifo((strPath).c_str(), 0600), 0)
#endif
