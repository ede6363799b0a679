# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# compilers), run under Wine. scripts/windows.sh uses it:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HELT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HELT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HELT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HELT_MINGW}-windres)

# Libraries and headers come from the MinGW sysroot and from the prefix that
# scripts/windows.sh builds GoogleTest and libpng into (CMAKE_PREFIX_PATH).
set(CMAKE_FIND_ROOT_PATH /usr/${HELT_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib as a static archive, not its DLL's import library: the programs are
# single files.
set(ZLIB_USE_STATIC_LIBS ON)

# MinGW does not align the stack to 32 bytes, so AVX spills must not use
# aligned moves; the assembler turns them into unaligned ones.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
# libstdc++, libgcc and winpthread linked in: nothing but Windows' own DLLs
# is needed beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here (tests, test discovery) run under Wine in the project's
# own prefix, never in ~/.wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
